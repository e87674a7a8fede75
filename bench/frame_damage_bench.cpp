// What a frame costs when only what changed is drawn, side by side with redrawing it whole, in one
// run: the main menu as shipped (its logo tween and sparkles moving), the same menu once nothing
// moves, and a painting frame in the studio with ten fingers (stamps, the canvas upload and
// conversion). Each frame is drawn and its changed pixels copied to a window-sized buffer, as the
// window does before showing them (the whole frame when drawn whole). Also the canvas conversion
// of a whole canvas on each path against one memcpy of it.
//
// Run on one core: taskset -c 2 build/default/bench/frame_damage_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "engine/texture.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_types.h"
#include "game/paint/canvas.h"
#include "game/paint/daubix.h"
#include "game/paint/round_brush.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "median_reporter.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/settings_file.h"
#include "render/compositor.h"
#include "render/draw_list.h"
#include "render/internal/premultiply.h"
#include "ui/ui_draw.h"

namespace {

using namespace zd;

constexpr int kW = 1280, kH = 720;
enum Mode { kWhole = 0, kPartial = 1 };

// Loads the game's own scene afresh.
bool StartGame() {
    Log::SetStderr(false);
    Engine& engine = Engine::Get();
    RegisterGameTypes();
    engine.resources.SetRoots({ZD_GENERATED_ASSETS, ZD_SOURCE_ASSETS});
    engine.settings.Open(SettingsFile::InMemory());
    engine.clock = std::make_unique<ManualClock>(DateTime{2026, 12, 23, 10, 0, 0});
    engine.app.screenWidth = kW;
    engine.app.screenHeight = kH;
    const SceneLoadResult r = SceneLoader::LoadFile(engine.resources.Locate("scene/game", ".json"));
    if (!r.ok) std::fprintf(stderr, "cannot load the game scene: %s\n", r.error.c_str());
    return r.ok;
}

// The game's scene, loaded once and run until the main menu's entrance is over.
bool LoadGame() {
    static const bool loaded = [] {
        if (!StartGame()) return false;
        for (int i = 0; i < 240; ++i) Engine::Get().Frame(1.0f / 60, InputFrame{});
        return true;
    }();
    return loaded;
}

double PixelsDrawn(const Compositor& c) {
    double n = 0;
    for (const FrameRect& r : c.Damage()) n += double(r.width) * r.height;
    return n;
}

// Copies the rectangles the frame changed into a window-sized buffer, as the window does.
void SendToWindow(const Compositor& c, std::vector<uint8_t>& window, bool whole) {
    const size_t stride = size_t(c.FrameStride());
    if (whole) {
        std::memcpy(window.data(), c.FrameData(), stride * size_t(c.height()));
        return;
    }
    for (const FrameRect& r : c.Damage())
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(window.data() + y * stride + size_t(r.x) * 4,
                        c.FrameData() + y * stride + size_t(r.x) * 4, size_t(r.width) * 4);
}

// The menu as it plays: each frame the game runs a frame (not timed), then the frame is drawn and
// sent to the window.
void BM_MenuMoving(benchmark::State& state) {
    if (!LoadGame()) return state.SkipWithError("no game scene");
    Compositor comp(kW, kH);
    comp.SetDamageTracking(state.range(0) == kPartial);
    std::vector<uint8_t> window(size_t(comp.FrameStride()) * kH);
    DrawList list;
    // The menu as it runs: its tweens have been through a cycle or two (their sizes then come
    // from copies), as they have a few seconds after the menu opens.
    for (int i = 0; i < 300; ++i) {
        Engine::Get().Frame(1.0f / 60, InputFrame{});
        BuildDrawList(list, kW, kH);
        comp.Render(list);
    }
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Frame(1.0f / 60, InputFrame{});
        BuildDrawList(list, kW, kH);
        state.ResumeTiming();
        comp.Render(list);
        SendToWindow(comp, window, state.range(0) == kWhole);
        benchmark::DoNotOptimize(window.data());
        pixels += PixelsDrawn(comp);
    }
    state.counters["commands"] = double(list.size());
    state.counters["drawn_share"] = pixels / double(state.iterations()) / (kW * kH);
}
BENCHMARK(BM_MenuMoving)
    ->Arg(kWhole)
    ->Arg(kPartial)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The menu with nothing moving: the same list every frame.
void BM_MenuStill(benchmark::State& state) {
    if (!LoadGame()) return state.SkipWithError("no game scene");
    Compositor comp(kW, kH);
    comp.SetDamageTracking(state.range(0) == kPartial);
    DrawList list;
    BuildDrawList(list, kW, kH);
    comp.Render(list);
    comp.Render(list);
    std::vector<uint8_t> window(size_t(comp.FrameStride()) * kH);
    for (auto _ : state) {
        comp.Render(list);
        SendToWindow(comp, window, state.range(0) == kWhole);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_MenuStill)
    ->Arg(kWhole)
    ->Arg(kPartial)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

TexturePtr Filled(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, c);
    t->Apply();
    return t;
}

// The studio: a background, the nail close-up (its canvas cut to the nail shape, at 1.5 times its
// size) and the tool bar; ten fingers paint on the canvas every frame.
struct Studio {
    TexturePtr background = Filled(kW, kH, {250, 220, 235, 255});
    TexturePtr canvas = Filled(222, 436, {255, 255, 255, 255});
    TexturePtr mask = Filled(222, 436, {255, 255, 255, 255});
    TexturePtr tool = Filled(96, 96, {120, 200, 255, 230});
    std::vector<uint8_t> pixels;
    DrawList list;
    Studio() {
        // A rounded nail mask.
        for (int y = 0; y < 436; ++y)
            for (int x = 0; x < 222; ++x) {
                const float dx = (x - 111) / 111.0f, dy = y > 330 ? (y - 330) / 106.0f : 0;
                mask->SetPixel32(x, y, {255, 255, 255, uint8_t(dx * dx + dy * dy <= 1 ? 255 : 0)});
            }
        mask->Apply();
        pixels.assign(canvas->data(), canvas->data() + canvas->byteSize());
        ImageCommand bg;
        bg.texture = background;
        bg.rect = {0, 0, kW, kH};
        list.Add(bg);
        const Affine at = Affine::Translate(474, 33) * Affine::Scale(1.5f, 1.5f);
        list.Add(PushClipCommand{mask, {0, 0, 222, 436}, at, 1});
        ImageCommand nail;
        nail.texture = canvas;
        nail.rect = {0, 0, 222, 436};
        nail.transform = at;
        list.Add(nail);
        list.Add(PopClipCommand{});
        for (int i = 0; i < 6; ++i) {
            ImageCommand t;
            t.texture = tool;
            t.rect = {0, 0, 96, 96};
            t.transform = Affine::Translate(40, 40.0f + i * 110);
            list.Add(t);
        }
    }
    // Ten stamps along ten short strokes, as fingers moving a little each frame.
    void Paint(int frame) {
        paint::BrushSettings brush;
        brush.brushSize = 12;
        paint::Canvas view{pixels, 222, 436};
        for (int f = 0; f < 10; ++f) {
            const int x = 20 + f * 20, y = 40 + (frame * 3 + f * 37) % 360;
            brush.paintColor = {uint8_t(f * 25), 80, 200, 255};
            paint::DrawCircle(view, brush, x, y);
        }
    }
};

void BM_StudioPainting(benchmark::State& state) {
    Log::SetStderr(false);
    const bool partial = state.range(0) == kPartial;
    Studio studio;
    Compositor comp(kW, kH);
    comp.SetDamageTracking(partial);
    std::vector<uint8_t> window(size_t(comp.FrameStride()) * kH);
    comp.Render(studio.list);
    int frame = 0;
    for (auto _ : state) {
        studio.Paint(frame++);
        Texture& t = *studio.canvas;
        if (partial) {
            // The painter's upload: the rows that differ from the last one.
            const size_t row = 222 * 4;
            int first = 0, end = 436;
            while (first < end && !std::memcmp(&studio.pixels[row * first], t.data() + row * first, row))
                ++first;
            while (end > first &&
                   !std::memcmp(&studio.pixels[row * (end - 1)], t.data() + row * (end - 1), row))
                --end;
            t.LoadRawTextureRows(studio.pixels.data(), studio.pixels.size(), first, end - first);
            t.ApplyRows(first, end - first);
        } else {
            t.LoadRawTextureData(studio.pixels.data(), studio.pixels.size());
            t.Apply();
        }
        comp.Render(studio.list);
        SendToWindow(comp, window, !partial);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_StudioPainting)
    ->Arg(kWhole)
    ->Arg(kPartial)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The game's own studio: the whole-hand screen, nail 2 opened, a colour tab chosen (the polish,
// which hides the tab hint, or the fine brush first, with the hint still pulsing), ten fingers
// painting. Each frame runs the game (the painter's stamps and its upload of the rows they
// changed), draws the frame and copies what it changed to the window, all timed.
void BM_StudioPaintingGame(benchmark::State& state) {
    const bool partial = state.range(0) == kPartial;
    const std::string tab = state.range(1) ? "1" : "0";
    Engine::Get().Reset();
    if (!StartGame()) return state.SkipWithError("no game scene");
    auto frames = [](int n, const InputFrame& in) {
        for (int k = 0; k < n; ++k) Engine::Get().Frame(1.0f / 60, in);
    };
    frames(2, {});
    GameNavigationController::Instance()->PushPanel(GameState::HandDecorationPanel);
    frames(2, {});
    auto* hand = static_cast<HandDecorationPanel*>(
        GameNavigationController::Instance()->CreatedPanel(GameState::HandDecorationPanel));
    if (!hand) return state.SkipWithError("no studio");
    hand->OpenNail("2");
    frames(70, {});  // the fade, and the painter's switch-off 0.3 s after opening
    // What the tab's button does.
    auto* studio = hand->isolatedFingerScene->GetComponent<IsolatedFingerPanel>();
    studio->TableItemListner(tab);
    studio->EnableDaubixScript();

    Compositor comp(kW, kH);
    comp.SetDamageTracking(partial);
    std::vector<uint8_t> window(size_t(comp.FrameStride()) * kH);
    DrawList list;
    // Ten fingers spread over the studio nail, each moving a few pixels a frame.
    InputFrame in;
    for (int f = 0; f < 10; ++f)
        in.touches.push_back({f, TouchPhase::Began, 240.0f + 15 * (f % 5), 260.0f + 60 * (f / 5)});
    frames(1, in);
    for (auto& t : in.touches) t.phase = TouchPhase::Moved;
    BuildDrawList(list, kW, kH);
    comp.Render(list);
    int step = 0;
    double pixels = 0, gameSeconds = 0, listSeconds = 0, renderSeconds = 0;
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    Daubix* painter = studio->daubixPainting.get();
    if (!painter) return state.SkipWithError("no painter in the studio");
    for (auto _ : state) {
        // Each frame in another colour, so its stamps change the canvas as a finger over unpainted
        // nail would (the same colour over the same strokes would soon change nothing).
        painter->paintColor = step % 2 ? Color32{245, 0, 87, 255} : Color32{30, 140, 240, 255};
        const float dy = 40 * std::sin(static_cast<float>(++step) * 0.2f);
        for (int f = 0; f < 10; ++f) in.touches[f].y = 260.0f + 60 * (f / 5) + dy;
        Clock::time_point start = Clock::now();
        Engine::Get().Frame(1.0f / 60, in);
        gameSeconds += since(start);
        start = Clock::now();
        BuildDrawList(list, kW, kH);
        listSeconds += since(start);
        start = Clock::now();
        comp.Render(list);
        renderSeconds += since(start);
        SendToWindow(comp, window, !partial);
        benchmark::DoNotOptimize(window.data());
        pixels += PixelsDrawn(comp);
    }
    state.counters["drawn_share"] = pixels / double(state.iterations()) / (kW * kH);
    // The frame's parts: the game's own (stamps, upload, game logic) and the draw list's are the
    // same on both paths; the compositor's differs.
    const double us = 1e6 / double(state.iterations());
    state.counters["game_us"] = gameSeconds * us;
    state.counters["list_us"] = listSeconds * us;
    state.counters["render_us"] = renderSeconds * us;
}
BENCHMARK(BM_StudioPaintingGame)
    ->ArgNames({"", "fine"})
    ->ArgsProduct({{kWhole, kPartial}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// A whole 222 x 436 canvas through each conversion path, and one memcpy of its bytes. The canvas:
// bytes of every value (every alpha: the worst case), an opaque one (its alpha is not read), or
// the studio's own, clear with a dozen strokes of polish on it.
std::vector<uint8_t> CanvasBytes(int kind, int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    if (kind != 2) {
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 31 + (i >> 9));
        return rgba;
    }
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255, rgba[i + 3] = 0;
    paint::BrushSettings brush;
    brush.brushSize = 30;
    brush.useAdditiveColors = false;  // as the studio paints: polish covers what is below
    paint::Canvas view{rgba, w, h};
    for (int stroke = 0; stroke < 12; ++stroke) {
        brush.paintColor = {uint8_t(200 - stroke * 10), 40, uint8_t(90 + stroke * 8), 255};
        for (int step = 0; step < 40; ++step)
            paint::DrawCircle(view, brush, 20 + (stroke * 17) % 180 + step % 7, 20 + step * 10);
    }
    return rgba;
}

void BM_CanvasConversion(benchmark::State& state) {
    const int w = 222, h = 436;
    const int kind = static_cast<int>(state.range(1));
    const std::vector<uint8_t> rgba = CanvasBytes(kind, w, h);
    std::vector<uint32_t> out(size_t(w) * h);
    // Path 0 is the scalar formula, 1 to 3 this processor's vector paths, 4 a plain copy.
    using Row = void (*)(const uint8_t*, uint32_t*, int, bool);
    std::vector<Row> rows{render_internal::PremultiplyRowScalar};
    for (const auto& p : render_internal::PremultiplyRowPaths()) rows.push_back(p.row);
    const size_t at = static_cast<size_t>(state.range(0));
    if (at != 4 && at >= rows.size()) {
        state.SkipWithError("this processor has no such path");
        return;
    }
    const Row row = at == 4 ? nullptr : rows[at];
    const bool opaque = kind == 1;
    for (auto _ : state) {
        if (row)
            for (int y = 0; y < h; ++y) row(&rgba[size_t(y) * w * 4], &out[size_t(h - 1 - y) * w], w, opaque);
        else
            std::memcpy(out.data(), rgba.data(), rgba.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasConversion)
    ->ArgNames({"path", "canvas"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The usual table, then each partial figure against its whole one from the same run.
class RatioReporter : public zd::bench::MedianReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedians, partial against whole (same run):\n");
        struct Pair {
            const char *label, *name, *suffix;
        };
        for (const Pair& p :
             {Pair{"menu moving", "BM_MenuMoving", ""}, Pair{"menu still", "BM_MenuStill", ""},
              Pair{"studio (drawn)", "BM_StudioPainting", ""},
              Pair{"studio, polish", "BM_StudioPaintingGame", "/fine:0"},
              Pair{"studio, fine brush", "BM_StudioPaintingGame", "/fine:1"}}) {
            const std::string name = p.name;
            const double whole = Median(name + "/0" + p.suffix), part = Median(name + "/1" + p.suffix);
            if (whole > 0 && part > 0)
                std::printf("%-18s whole %8.1f us  partial %8.1f us  = %5.1f %% of whole\n", p.label,
                            whole * 1e6, part * 1e6, 100 * part / whole);
        }
        const double copy = Median("BM_CanvasConversion/path:4/canvas:0");
        std::vector<const char*> paths{"scalar"};
        for (const auto& p : render_internal::PremultiplyRowPaths()) paths.push_back(p.name);
        const char* canvases[] = {"every byte", "opaque", "painted"};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < int(paths.size()); ++i) {
                const double t =
                    Median("BM_CanvasConversion/path:" + std::to_string(i) + "/canvas:" + std::to_string(k));
                if (t > 0 && copy > 0)
                    std::printf("canvas conversion %-6s %-10s %6.1f us = %4.1f x memcpy (%.1f us)\n",
                                paths[i], canvases[k], t * 1e6, t / copy, copy * 1e6);
            }
        std::printf("this machine converts with: %s\n", render_internal::PremultiplyPath());
    }
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return zd::bench::RunWithReporter(argc, argv, reporter);
}
