#pragma once
// The real game scene loaded with the whole-hand screen up, for the benchmarks that time its frames.
#include <cstdio>
#include <functional>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_types.h"
#include "game/screens/hand_decoration_panel.h"
#include "platform/log.h"

namespace zd::bench {

inline void Frames(int n, const InputFrame& in = {}) {
    for (int k = 0; k < n; ++k) Engine::Get().Frame(1.0f / 60, in);
}

/// A fresh engine; `setUp` runs before the scene is loaded (the services the scene's objects read).
inline HandDecorationPanel* OpenHandScreen(const std::function<void(Engine&)>& setUp) {
    Engine& e = Engine::Get();
    e.Reset();
    Log::SetStderr(false);
    RegisterGameTypes();
    setUp(e);
    SceneLoadResult r = SceneLoader::LoadFile(e.resources.Locate("scene/game", ".json"));
    if (!r.ok) std::fprintf(stderr, "scene: %s\n", r.error.c_str());
    Frames(2);
    GameNavigationController::Instance()->PushPanel(GameState::HandDecorationPanel);
    Frames(2);
    return static_cast<HandDecorationPanel*>(
        GameNavigationController::Instance()->CreatedPanel(GameState::HandDecorationPanel));
}

}  // namespace zd::bench
