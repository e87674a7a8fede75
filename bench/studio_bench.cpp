// The nail studio of the real game scene: a painting frame with ten fingers on the studio nail
// (stamps, joining lines, the upload and the whole 1280 x 720 screen composited; goal: under 2 ms
// on one core), and the frames around a photo (flash, capture, the picture handed to the gallery's
// worker; goal: no frame over 16.7 ms, reported as the worst frame of each press).
//
// Run on one core: taskset -c 0 build/<dir>/bench/studio_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/paint/daubix.h"
#include "game/photo/capture_screen_shot.h"
#include "game/screens/isolated_finger_panel.h"
#include "hand_screen.h"
#include "platform/gallery.h"
#include "render/compositor.h"
#include "ui/ui_draw.h"

namespace {

using namespace zd;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;

// The game scene with the whole-hand screen shown and nail 2 open in the studio, painting on.
struct Studio {
    Compositor compositor{1280, 720};
    DrawList list;
    HandDecorationPanel* hand = nullptr;
    std::filesystem::path pictures;

    Studio() {
        hand = bench::OpenHandScreen([this](Engine& e) {
            pictures = std::filesystem::temp_directory_path() / "zd-studio-bench";
            e.app.gallery = std::make_shared<Gallery>(pictures.string(), [] { return 1; });
            e.app.captureFrame = [this] {
                Render();
                return compositor.Capture();
            };
        });
    }
    ~Studio() {
        Engine::Get().Reset();
        std::filesystem::remove_all(pictures);
    }
    void OpenNailAndPaint() {
        hand->OpenNail("2");
        Frames(70);  // the fade, and the painter's switch-off 0.3 s after opening
        hand->isolatedFingerScene->GetComponent<IsolatedFingerPanel>()->EnableDaubixScript();
    }
    static void Frames(int n, const InputFrame& in = {}) { bench::Frames(n, in); }
    void Render() {
        BuildDrawList(list, 1280, 720);
        compositor.Render(list);
    }
};

void BM_StudioPaintingFrame(benchmark::State& state) {
    Studio studio;
    studio.OpenNailAndPaint();
    // Ten fingers spread over the studio nail (centre (310, 410) of the screen, 222 x 436), each
    // moving a few pixels a frame so every frame stamps and joins.
    InputFrame in;
    for (int f = 0; f < 10; ++f)
        in.touches.push_back({f, TouchPhase::Began, 240.0f + 15 * (f % 5), 260.0f + 60 * (f / 5)});
    Studio::Frames(1, in);
    for (auto& t : in.touches) t.phase = TouchPhase::Moved;
    int step = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const float dy = 40 * std::sin(static_cast<float>(++step) * 0.2f);
        for (int f = 0; f < 10; ++f) in.touches[f].y = 260.0f + 60 * (f / 5) + dy;
        Engine::Get().Frame(kDt, in);
        studio.Render();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["frame_ms"] = ms / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_StudioPaintingFrame)->Unit(benchmark::kMillisecond);

void BM_PhotoSavingFrames(benchmark::State& state) {
    Studio studio;
    studio.hand->OnNextButtonClicked();
    Studio::Frames(70);
    CaptureScreenShot* camera = Scene::Current().FindObjectOfType<CaptureScreenShot>();
    double worst = 0;
    for (auto _ : state) {
        camera->CameraBtnClick();
        // One press: the flash, the capture 0.2 s later, the buttons back, the file written.
        for (int k = 0; k < 40; ++k) {
            const auto start = Clock::now();
            Engine::Get().Frame(kDt, {});
            studio.Render();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        Engine::Get().app.gallery->WaitIdle();
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_PhotoSavingFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
