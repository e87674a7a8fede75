// Saving the round in progress on the real game scene's whole-hand screen, all five nails painted
// since the last save: the frame that takes the snapshot, the frames while the writer encodes, syncs
// and renames the file, and the one that names it. Goal: no frame over 4 ms; reported as the worst
// frame of a save and the worst of each kind, in wall time and in the main thread's own time. The
// save shares the nails' pixels; the stroke after it pays for the nail's own copy, reported too.
//
// Run on one core: taskset -c 0 build/<dir>/bench/round_save_bench
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/core/round_store.h"
#include "game/screens/round_keeper.h"
#include "hand_screen.h"
#include "ui/ui_texture.h"

namespace {

using namespace zd;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;

// A frame's wall time, and the time the main thread itself ran in it: on a busy machine the wall
// time also holds the waits for a core, which no change to the save can remove.
struct FrameTime {
    double wall = 0, cpu = 0;
    void Worst(const FrameTime& f) {
        wall = std::max(wall, f.wall);
        cpu = std::max(cpu, f.cpu);
    }
};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Fn>
FrameTime Time(Fn fn) {
    const auto start = Clock::now();
    const double cpu = ThreadMs();
    fn();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ThreadMs() - cpu};
}

void Report(benchmark::State& state, const std::string& what, const FrameTime& t) {
    state.counters[what + "_ms"] = t.wall;
    state.counters[what + "_cpu_ms"] = t.cpu;
}

struct Hand {
    std::filesystem::path data;
    HandDecorationPanel* hand = nullptr;
    RoundKeeper* keeper = nullptr;
    std::vector<TexturePtr> polish;

    Hand() {
        hand = bench::OpenHandScreen([this](Engine& e) {
            data = std::filesystem::temp_directory_path() / "zd-round-save-bench";
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            e.app.dataFolder = data.string();
        });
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
};

// The same frames with no save, for comparison.
void BM_FramesWithoutASave(benchmark::State& state) {
    Hand h;
    h.keeper->saveEverySeconds = 1e9f;  // 600 frames are ten seconds: the timed save would come
    FrameTime worst;
    for (auto _ : state) {
        for (int k = 0; k < 30; ++k) worst.Worst(Time([] { Engine::Get().Frame(kDt, {}); }));
    }
    Report(state, "worst_frame", worst);
}
BENCHMARK(BM_FramesWithoutASave)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RoundSaveFrames(benchmark::State& state) {
    Hand h;
    FrameTime worst, saveFrame, writingFrame, namingFrame, stroke;
    for (auto _ : state) {
        for (const auto& t : h.polish) {
            // A stroke on every nail since the last save.
            stroke.Worst(Time([&t] {
                const Color32 c = t->GetPixel32(0, 0);
                t->SetPixel32(0, 0, Color32{static_cast<uint8_t>(c.r ^ 1), c.g, c.b, c.a});
                t->Apply();
            }));
        }
        const std::string before = Settings::GetString(RoundStore::kKey);
        // The frame that asks for the save (the keeper saves from its own update), then those while
        // the file is written, and the one that names it in the settings store.
        FrameTime f = Time([&h] {
            h.keeper->SaveNow();
            Engine::Get().Frame(kDt, {});
        });
        saveFrame.Worst(f);
        worst.Worst(f);
        for (int k = 1; k < 600 && Settings::GetString(RoundStore::kKey) == before; ++k) {
            f = Time([] { Engine::Get().Frame(kDt, {}); });
            worst.Worst(f);
            if (Settings::GetString(RoundStore::kKey) != before)
                namingFrame.Worst(f);
            else
                writingFrame.Worst(f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Report(state, "worst_frame", worst);
    Report(state, "save_frame", saveFrame);
    Report(state, "writing_frame", writingFrame);
    Report(state, "naming_frame", namingFrame);
    Report(state, "stroke_after_save", stroke);
}
BENCHMARK(BM_RoundSaveFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
