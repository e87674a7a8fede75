#pragma once
// A fresh engine with the ui types registered and a UI camera at the origin (1280 x 720 screen,
// one UI unit per pixel), plus small builders for widget trees and touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "platform/input_frame.h"
#include "platform/log.h"
#include "render/render_fixtures.h"  // MakeTexture, Solid, PixelNear
#include "ui/ui_types.h"

namespace zd::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        Log::SetStderr(false);
        Log::Clear();
        RegisterUiTypes();
        cameraObject = GameObject::Create("Camera");
        cameraObject->tag = "Camera";
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override { Engine::Get().Reset(); }

    /// A new object under `parent` (at the root when null) at local position `pos`.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->transform()->SetParent(parent->transform());
        o->transform()->localPosition = pos;
        return o;
    }

    /// Runs one frame of 1/60 s with these touches.
    static void Frame(std::vector<TouchPoint> touches = {}, float dt = 1.0f / 60) {
        InputFrame in;
        in.touches = std::move(touches);
        Engine::Get().Frame(dt, in);
    }
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame({}, dt);
    }

    /// Screen pixels (bottom-left origin) of a UI point, for the fixture's camera.
    static TouchPoint Touch(TouchPhase phase, Vector2 ui, int finger = 0) {
        return {finger, phase, ui.x + 640, ui.y + 360};
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

}  // namespace zd::test
