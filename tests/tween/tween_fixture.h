#pragma once
// A fresh engine with the tween types registered and one object to move.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/input_frame.h"
#include "platform/log.h"
#include "tween/tween.h"
#include "tween/tween_types.h"

namespace zd {

inline void RunFrames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt, InputFrame{});
}

class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        Log::SetStderr(false);
        Log::Clear();
        RegisterTweenTypes();
        box = GameObject::Create("box")->transform();
    }

    static void Frames(int n, float dt = 1.0f / 60) { RunFrames(n, dt); }

    Transform* box = nullptr;
};

}  // namespace zd
