#pragma once
// A small scene for the painter tests: a camera, and a painter object with a mesh, a renderer whose
// material has "_MainTex" and "_MaskTex", and the Daubix component created after its fields are set
// (as a scene file would). Pointers are driven through real engine frames; only the ray cast is
// scripted, so a touch names the canvas point it lands on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/paint/daubix.h"
#include "game/paint/daubix_scripted_hits.h"
#include "platform/log.h"

namespace zd::testing {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

/// A picture of w x h whose pixel (x, y) (row 0 at the bottom) is color(x, y).
inline TexturePtr MakePicture(int w, int h, const std::function<Color32(int, int)>& color,
                              std::string name = "nail") {
    auto t = std::make_shared<Texture>(w, h);
    t->name = std::move(name);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, color(x, y));
    t->Apply();
    return t;
}

inline TexturePtr Plain(int w, int h, Color32 c) {
    return MakePicture(w, h, [c](int, int) { return c; });
}

/// One pointer of a frame: a finger (or the mouse) in a phase, over canvas point `at` (none = the
/// ray misses the canvas).
struct Finger {
    int id;
    TouchPhase phase;
    std::optional<Vector2> at;
};

enum class Button { None, Down, Held, Up };

class DaubixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hits.reset();  // before the reset: removing it clears the engine's override
        Engine::Get().Reset();
        Log::SetStderr(false);
        Log::Clear();
        RegisterGameTypes();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->tag = "Camera";
        camera = cameraObject->AddComponent<Camera>();
        hits = std::make_unique<ScriptedHits>(camera);
        // The game scene carries the shared play state; the painter hands itself to it at Start.
        GameObject* manager = GameObject::Create("GameManager");
        manager->tag = "GameManager";
        manager->AddComponent<GameManager>();
    }
    void TearDown() override {
        hits.reset();
        Engine::Get().Reset();
    }

    /// Creates the painter: `fields` runs before creation, `picture` starts on "_MainTex".
    Daubix* MakePainter(const std::function<void(Daubix&)>& fields = {}, TexturePtr picture = nullptr,
                        const std::string& materialName = "NailCanvas") {
        Scene& scene = Scene::Current();
        GameObject* o = nullptr;
        {
            Scene::LifecycleHold hold(scene);
            o = GameObject::Create("Painter");
            o->layer = 8;
            o->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
            material =
                std::make_shared<Material>(materialName, std::set<std::string>{"_MainTex", "_MaskTex"});
            if (picture) material->SetTexture("_MainTex", picture);
            o->AddComponent<MeshRenderer>()->material = material;
            painter = o->AddComponent<Daubix>();
            if (fields) fields(*painter);
        }
        scene.AwakeTree(o);
        return painter;
    }

    /// The painter on a white 256 x 512 nail: canvas points map to texture coordinates exactly.
    Daubix* MakeWhitePainter(const std::function<void(Daubix&)>& fields = {}) {
        return MakePainter(fields, Plain(256, 512, kWhite));
    }

    Vector2 Uv(Vector2 canvasPoint) const {
        return {canvasPoint.x / static_cast<float>(painter->TexWidth()),
                canvasPoint.y / static_cast<float>(painter->TexHeight())};
    }
    std::optional<Vector2> UvOf(std::optional<Vector2> at) const {
        return at ? std::optional<Vector2>(Uv(*at)) : std::nullopt;
    }

    /// Runs one frame with these touches.
    void Touches(const std::vector<Finger>& fingers) {
        hits->Clear();
        InputFrame in;
        for (const Finger& f : fingers) {
            const Vector2 s = hits->Add(UvOf(f.at));
            in.touches.push_back({f.id, f.phase, s.x, s.y});
        }
        Engine::Get().Frame(1.0f / 60, in);
    }
    /// A whole touch stroke of finger 0 through these points, one frame each, then lifted.
    void Stroke(const std::vector<std::optional<Vector2>>& points, int finger = 0) {
        for (size_t i = 0; i < points.size(); ++i)
            Touches({{finger, i == 0 ? TouchPhase::Began : TouchPhase::Moved, points[i]}});
        Touches({{finger, TouchPhase::Ended, points.back()}});
    }
    /// Runs one frame with the primary mouse button in this state over `at`, and these keys.
    void Mouse(Button button, std::optional<Vector2> at, std::vector<std::string> keys = {}) {
        hits->Clear();
        InputFrame in;
        const Vector2 s = hits->Add(UvOf(at));
        in.mousePresent = true;
        in.mouseX = s.x;
        in.mouseY = s.y;
        in.mouseDown[0] = button == Button::Down;
        in.mouseHeld[0] = button == Button::Down || button == Button::Held;
        in.mouseUp[0] = button == Button::Up;
        in.keysDown = std::move(keys);
        Engine::Get().Frame(1.0f / 60, in);
    }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0f / 60, InputFrame{});
    }

    Color32 At(int x, int y) const {
        Color32 c;
        std::memcpy(&c, painter->Pixels().data() + (static_cast<size_t>(y) * painter->TexWidth() + x) * 4, 4);
        return c;
    }
    std::vector<uint8_t> Bytes(const Texture& t) const { return {t.data(), t.data() + t.byteSize()}; }

    Camera* camera = nullptr;
    std::unique_ptr<ScriptedHits> hits;
    MaterialPtr material;
    Daubix* painter = nullptr;
};

}  // namespace zd::testing
