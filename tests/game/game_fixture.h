/*
 * Resets the engine before each test, registers the types that scene JSON refers to by name, and
 * clears the log last so that set-up messages do not count. Time moves only when a test asks for
 * frames, each a fixed 1/60 s.
 */
#pragma once
// Shared set-up for game tests: a fresh engine with every game type registered and quiet logs.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/game_types.h"
#include "platform/log.h"

namespace zd::test {

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Engine::Get().Reset();
        RegisterGameTypes();
        Log::Clear();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60, InputFrame{});
    }
    static void PressEscape() {
        InputFrame f;
        f.keysDown.push_back("escape");
        Engine::Get().Frame(1.0f / 60, f);
    }
    static SceneLoadResult Load(const std::string& json) {
        auto r = SceneLoader::LoadText(json, "fixture.json");
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(r.ok) << r.error;
        return r;
    }
    static std::vector<std::string> InfoLinesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : Log::Entries())
            if (e.level == LogLevel::Info && e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
        return out;
    }
};

}  // namespace zd::test
