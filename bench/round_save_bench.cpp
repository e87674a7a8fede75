// Saving the round in progress on the real game scene's whole-hand screen, all five nails freshly
// painted (so every nail's pixels are copied): the frame that takes the copy, and the frames while the
// writer encodes, syncs and renames the file. Goal: no frame over 4 ms; reported as the worst frame
// and the worst copy.
//
// Run on one core: taskset -c 0 build/<dir>/bench/round_save_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/settings.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/round_store.h"
#include "game/game_types.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/round_keeper.h"
#include "platform/log.h"
#include "ui/ui_texture.h"

namespace {

using namespace zd;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Hand {
    std::filesystem::path data;
    HandDecorationPanel* hand = nullptr;
    RoundKeeper* keeper = nullptr;
    std::vector<TexturePtr> polish;

    Hand() {
        Engine& e = Engine::Get();
        e.Reset();
        Log::SetStderr(false);
        RegisterGameTypes();
        data = std::filesystem::temp_directory_path() / "zd-round-save-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        e.app.dataFolder = data.string();
        SceneLoadResult r = SceneLoader::LoadFile(e.resources.Locate("scene/game", ".json"));
        if (!r.ok) std::fprintf(stderr, "scene: %s\n", r.error.c_str());
        Frames(2);
        GameNavigationController::Instance()->PushPanel(GameState::HandDecorationPanel);
        Frames(2);
        hand = static_cast<HandDecorationPanel*>(
            GameNavigationController::Instance()->CreatedPanel(GameState::HandDecorationPanel));
        keeper = RoundKeeper::Instance();
        // Five painted nails the size of the studio's canvas.
        for (const auto& w : hand->NailTexture) {
            auto t = std::make_shared<Texture>(222, 436);
            std::vector<uint8_t> bytes(t->byteSize());
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
            t->LoadRawTextureData(bytes.data(), bytes.size());
            t->Apply();
            w->mainTexture = t;
            polish.push_back(t);
        }
    }
    ~Hand() {
        Engine::Get().Reset();
        std::filesystem::remove_all(data);
    }
    static void Frames(int n) {
        for (int k = 0; k < n; ++k) Engine::Get().Frame(kDt, {});
    }
};

// The same frames with no save, for comparison.
void BM_FramesWithoutASave(benchmark::State& state) {
    Hand h;
    double worst = 0;
    for (auto _ : state) {
        for (int k = 0; k < 30; ++k) {
            const auto start = Clock::now();
            Engine::Get().Frame(kDt, {});
            worst = std::max(worst, Ms(start));
        }
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_FramesWithoutASave)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RoundSaveFrames(benchmark::State& state) {
    Hand h;
    double worstSaveCall = 0, worstCopyFrame = 0, worstWaitFrame = 0, worstNamingFrame = 0;
    for (auto _ : state) {
        for (const auto& t : h.polish) {
            // A stroke on every nail since the last save.
            const Color32 c = t->GetPixel32(0, 0);
            t->SetPixel32(0, 0, Color32{static_cast<uint8_t>(c.r ^ 1), c.g, c.b, c.a});
            t->Apply();
        }
        const std::string before = Settings::GetString(RoundStore::kKey);
        auto start = Clock::now();
        h.keeper->SaveNow();
        worstSaveCall = std::max(worstSaveCall, Ms(start));
        // The frames that copy the nails' pixels (one a frame), then those while the file is written,
        // and the one that names it in the settings store.
        for (int k = 0; k < 600 && Settings::GetString(RoundStore::kKey) == before; ++k) {
            const bool copying = k < static_cast<int>(h.polish.size());
            start = Clock::now();
            Engine::Get().Frame(kDt, {});
            const double ms = Ms(start);
            if (Settings::GetString(RoundStore::kKey) != before)
                worstNamingFrame = std::max(worstNamingFrame, ms);
            else if (copying)
                worstCopyFrame = std::max(worstCopyFrame, ms);
            else
                worstWaitFrame = std::max(worstWaitFrame, ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["save_call_ms"] = worstSaveCall;
    state.counters["worst_copy_frame_ms"] = worstCopyFrame;
    state.counters["worst_writing_frame_ms"] = worstWaitFrame;
    state.counters["worst_naming_frame_ms"] = worstNamingFrame;
}
BENCHMARK(BM_RoundSaveFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
