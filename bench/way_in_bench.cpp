// The busiest frames of the way into a round, each a whole frame (engine step, draw list and
// compositing at 1280 x 720) of the game's own scene: the character grid sliding in, a washing
// tool rubbed over the hand while its overlays fade, and, for comparison, a frame of a screen where
// nothing moves (the grid once it has settled).
//
// Run on one core: taskset -c 0 build/<dir>/bench/way_in_bench
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_types.h"
#include "game/screens/hand_wash_panel.h"
#include "game/screens/selection_screen_panel.h"
#include "platform/log.h"
#include "render/compositor.h"
#include "render/draw_list.h"
#include "ui/ui_button.h"
#include "ui/ui_draw.h"
#include "ui/ui_widget.h"

namespace {

using namespace zd;

constexpr float kDt = 1.0f / 60;

struct Game {
    Compositor compositor{1280, 720};
    DrawList list;

    Game() {
        Log::SetStderr(false);
        Engine::Get().Reset();
        RegisterGameTypes();
        SceneLoader::LoadFile(Engine::Get().resources.Locate("scene/game", ".json"));
        Frames(2);
    }
    void Frame(const InputFrame& in = {}) {
        Engine::Get().Frame(kDt, in);
        BuildDrawList(list, 1280, 720);
        compositor.Render(list);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static GameNavigationController& Nav() { return *GameNavigationController::Instance(); }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
};

void BM_GridSliding(benchmark::State& state) {
    Game game;
    Game::Nav().PushPanel(GameState::SelectionScene);
    game.Frames(2);
    auto* grid = Scene::Current().FindObjectOfType<SelectionScreenPanel>();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) grid->InitializeItems();  // slide in again from the left
        game.Frame();
    }
}
BENCHMARK(BM_GridSliding)->Unit(benchmark::kMicrosecond);

void BM_GridStill(benchmark::State& state) {
    Game game;
    Game::Nav().PushPanel(GameState::SelectionScene);
    game.Frames(240);  // the slide is over
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GridStill)->Unit(benchmark::kMicrosecond);

// The same still frame without the compositing: what the game's own code and the widget walk cost.
void BM_GridStillWithoutCompositing(benchmark::State& state) {
    Game game;
    Game::Nav().PushPanel(GameState::SelectionScene);
    game.Frames(240);
    for (auto _ : state) {
        Engine::Get().Frame(kDt, InputFrame{});
        BuildDrawList(game.list, 1280, 720);
        benchmark::DoNotOptimize(game.list.size());
    }
}
BENCHMARK(BM_GridStillWithoutCompositing)->Unit(benchmark::kMicrosecond);

// Design pixels (origin top-left) to screen pixels (origin bottom-left) of the 1280 x 720 frame.
InputFrame Finger(TouchPhase phase, float x, float y) {
    InputFrame in;
    in.touches.push_back({0, phase, x, 720 - y});
    return in;
}

void BM_SoapRubbedOverTheHand(benchmark::State& state) {
    Game game;
    GameManager::Instance()->characterIndex.assign(1, '2');  // girl 2
    Game::Nav().PushPanel(GameState::HandWashPanel);
    game.Frames(2);
    Scene::Current().FindObjectOfType<HandWashPanel>()->TableItemClicked(
        GameObject::Find("UI Root/Camera/HandWashPanel(Clone)/Table/0/Tool"));
    game.Frames(2);
    UIWidget* foam =
        Game::Find("UI Root/Camera/HandWashPanel(Clone)/HandHolder/Hand/Foam")->GetComponent<UIWidget>();
    UIWidget* dirt =
        Game::Find("UI Root/Camera/HandWashPanel(Clone)/HandHolder/Hand/Dirt")->GetComponent<UIWidget>();
    game.Frame(Finger(TouchPhase::Began, 170, 300));
    for (int i = 1; i <= 10; ++i) game.Frame(Finger(TouchPhase::Moved, 170 + 47 * i, 300 - 3.5f * i));
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 150 == 0) {  // never let the step end: the foam and the dirt start over
            foam->SetAlpha(0);
            dirt->SetAlpha(1);
        }
        game.Frame(Finger(TouchPhase::Moved, frame % 2 ? 616 : 664, 265));
    }
    state.counters["foam"] = foam->alpha();
}
BENCHMARK(BM_SoapRubbedOverTheHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
