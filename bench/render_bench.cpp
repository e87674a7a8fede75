// Frame composition of a busy salon scene at 1280 x 720, against one memcpy of a frame's bytes
// measured in the same run, and the cost of re-uploading a painted nail texture.
//
// Run on one core: taskset -c 0 build/<dir>/bench/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "median_reporter.h"
#include "platform/log.h"
#include "render/compositor.h"
#include "render/draw_list.h"

namespace {

using namespace zd;

constexpr int kW = 1280, kH = 720;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A texture whose pixel (x, y) (y from the top) is `at(u, v)` with u, v in 0..1 at pixel centres.
TexturePtr MakeTexture(int w, int h, const std::function<Color(float u, float v)>& at) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = at((x + 0.5f) / w, (y + 0.5f) / h);
            t->SetPixel32(x, h - 1 - y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        }
    t->Apply();
    return t;
}

// Coverage of a shape edge `d` pixels inside (positive) or outside, over a one-pixel ramp.
float Edge(float d) {
    return std::clamp(d + 0.5f, 0.0f, 1.0f);
}

// Signed distance (in units of the box) to a rounded rectangle centred in the unit square.
float RoundedBox(float u, float v, float half, float radius) {
    const float qx = std::fabs(u - 0.5f) - (half - radius), qy = std::fabs(v - 0.5f) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return radius - (outside + std::min(std::max(qx, qy), 0.0f));
}

// A nail: a rounded tip on top, straighter sides, a soft cuticle curve at the bottom.
float NailShape(float u, float v, float w, float h) {
    const float x = (u - 0.5f) * 2, y = v * 2 - 1;
    const float top = y < -0.4f ? std::hypot(x, (y + 0.4f) / 0.6f) : std::fabs(x);
    const float d = std::max(top, y > 0.85f ? (y - 0.85f) / 0.15f : 0.0f);
    return (1 - d) * std::min(w, h) / 2;
}

struct Scene {
    TexturePtr background, popup, mask, canvas, design, label;
    std::vector<TexturePtr> gems;
    DrawList list;

    Scene() {
        background = MakeTexture(kW, kH, [](float u, float v) {
            const float glow = std::exp(-((u - 0.3f) * (u - 0.3f) + (v - 0.2f) * (v - 0.2f)) * 6);
            return Color{0.98f, 0.78f - 0.2f * v + 0.1f * glow, 0.86f + 0.1f * u, 1};
        });
        popup = MakeTexture(600, 600, [](float u, float v) {
            const float body = Edge(RoundedBox(u, v, 0.46f, 0.08f) * 600);
            const float shadow = 0.35f * Edge(RoundedBox(u - 0.01f, v - 0.015f, 0.48f, 0.1f) * 60);
            const float a = body + shadow * (1 - body);
            const float r = 1, g = 0.85f - 0.25f * v, b = 0.95f;
            return a > 0 ? Color{r * body / a, g * body / a, b * body / a, a} : Color{0, 0, 0, 0};
        });
        mask = MakeTexture(222, 436, [](float u, float v) {
            return Color{1, 1, 1, Edge(NailShape(u, v, 222, 436))};
        });
        canvas = MakeTexture(222, 436, [](float u, float v) {
            const float stripe = std::fmod(u * 6 + v * 3, 1.0f) < 0.5f ? 1.0f : 0.85f;
            return Color{0.95f * stripe, 0.35f + 0.3f * v, 0.6f * stripe, 1};
        });
        design = MakeTexture(222, 436, [](float u, float v) {
            const float du = std::fmod(u * 5, 1.0f) - 0.5f, dv = std::fmod(v * 9, 1.0f) - 0.5f;
            const float dot = Edge((0.25f - std::hypot(du, dv)) * 40);
            return Color{1, 1, 0.7f, 0.9f * dot};
        });
        for (int i = 0; i < 6; ++i) {
            const float hue = i / 6.0f;
            gems.push_back(MakeTexture(64, 64, [hue](float u, float v) {
                const float d = std::hypot(u - 0.5f, v - 0.5f);
                const float shine = std::exp(-((u - 0.35f) * (u - 0.35f) + (v - 0.35f) * (v - 0.35f)) * 40);
                return Color{0.6f + 0.4f * hue + shine, 0.3f + 0.5f * (1 - hue) + shine,
                             0.9f - 0.3f * hue + shine, Edge((0.45f - d) * 64) * 0.95f};
            }));
        }
        Build(1.1f);
    }

    enum Layer { kBackground = 1, kNails = 2, kPopup = 4, kGems = 8, kLabels = 16, kAll = 31 };

    static ImageCommand Picture(TexturePtr t, Rect r, Affine m = {}, float alpha = 1) {
        ImageCommand c;
        c.texture = std::move(t);
        c.rect = r;
        c.transform = m;
        c.alpha = alpha;
        return c;
    }

    void Build(float popupScale, int layers = kAll) {
        list.Clear();
        if (layers & kBackground) list.Add(Picture(background, {0, 0, kW, kH}));
        if (layers & kNails) AddNails();
        if (layers & kPopup) AddPopup(popupScale);
        if (layers & kGems) AddGems();
        if (layers & kLabels) AddLabels();
    }

    void AddNails() {
        // Five nails on the hand, each cut to its shape: canvas and design overlay in a masked group.
        for (int i = 0; i < 5; ++i) {
            // Three beside the popup on the left, two on the right, fanned like fingers.
            const float x = i < 3 ? 20.0f + i * 100 : 1000.0f + (i - 3) * 110;
            const Affine at = Affine::Translate(x, 440.0f - (i % 3) * 25.0f);
            const Rect nail{0, 0, 74, 145};
            list.Add(PushClipCommand{mask, nail, at, 1});
            list.Add(Picture(canvas, nail, at));
            list.Add(Picture(design, nail, at, 0.9f));
            list.Add(PopClipCommand{});
        }
    }

    void AddPopup(float scale) {
        // The popup picture growing in, past its full size.
        list.Add(Picture(popup, {-300, -300, 600, 600},
                         Affine::Translate(640, 360) * Affine::Scale(scale, scale)));
    }

    void AddGems() {
        // Forty gems and sparkles, ten of them turned.
        for (int i = 0; i < 40; ++i) {
            const float x = 60.0f + (i % 10) * 118, y = 80.0f + (i / 10) * 150;
            Affine at = Affine::Translate(x, y);
            if (i % 4 == 1) at = at * Affine::Rotate(12.0f + i * 7);
            list.Add(
                Picture(gems[i % gems.size()], {-32, -32, 64, 64}, at, 0.6f + 0.4f * ((i * 7) % 10) / 10.0f));
        }
    }

    void AddLabels() {
        const char* texts[3] = {"Daily Bonus!", "Tap a nail to paint it", "Orelia Zire Daziv"};
        const float sizes[3] = {56, 28, 22};
        for (int i = 0; i < 3; ++i) {
            TextCommand t;
            t.text = texts[i];
            t.size = sizes[i];
            t.color = {0.55f, 0.2f, 0.55f, 1};
            t.alignH = TextAlignH::Centre;
            t.alignV = TextAlignV::Middle;
            t.width = 560;
            t.height = 80;
            t.transform = Affine::Translate(360, 120.0f + i * 90);
            list.Add(t);
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Frame(benchmark::State& state) {
    Log::SetStderr(false);
    Scene& scene = TheScene();
    scene.Build(1.1f);
    Compositor comp(kW, kH);
    // Two frames first: textures are converted and still pictures settle into their cached copies.
    comp.Render(scene.list);
    comp.Render(scene.list);
    const CompositorStats before = comp.stats();
    for (auto _ : state) {
        comp.Render(scene.list);
        benchmark::DoNotOptimize(comp.FrameData());
    }
    const CompositorStats after = comp.stats();
    state.counters["conversions"] =
        double(after.conversions + after.tintConversions + after.scaleConversions - before.conversions -
               before.tintConversions - before.scaleConversions);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// One layer of the scene at a time (on a cleared frame, except the background), to see where a
// frame's time goes: 1 background, 2 nails, 4 popup, 8 gems, 16 labels.
void BM_SceneLayer(benchmark::State& state) {
    Log::SetStderr(false);
    Scene& scene = TheScene();
    scene.Build(1.1f, static_cast<int>(state.range(0)));
    Compositor comp(kW, kH);
    comp.Render(scene.list);
    comp.Render(scene.list);
    for (auto _ : state) {
        comp.Render(scene.list);
        benchmark::DoNotOptimize(comp.FrameData());
    }
    scene.Build(1.1f);
}
BENCHMARK(BM_SceneLayer)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16);

// The same scene while the popup's scale changes every frame (its tween is running): the popup is
// resampled each frame instead of coming from a cached copy.
void BM_FrameWhilePopupGrows(benchmark::State& state) {
    Log::SetStderr(false);
    Scene& scene = TheScene();
    Compositor comp(kW, kH);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Build(0.9f + 0.2f * (step++ % 50) / 50.0f);
        state.ResumeTiming();
        comp.Render(scene.list);
        benchmark::DoNotOptimize(comp.FrameData());
    }
    const CompositorStats st = comp.stats();
    state.counters["group_reuses"] = double(st.groupReuses) / double(state.iterations());
    state.counters["scale_copies"] = double(st.scaleConversions) / double(state.iterations());
    state.counters["tint_copies"] = double(st.tintConversions) / double(state.iterations());
    scene.Build(1.1f);
}
BENCHMARK(BM_FrameWhilePopupGrows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_FrameMemcpy(benchmark::State& state) {
    const size_t bytes = size_t(kW) * kH * 4;
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A painted nail canvas changes and the next frame shows it: one conversion per upload.
void BM_NailTextureUpload(benchmark::State& state) {
    Log::SetStderr(false);
    auto canvas = MakeTexture(222, 436, [](float u, float v) { return Color{u, v, 0.5f, 0.5f + 0.5f * u}; });
    Compositor comp(kW, kH);
    DrawList list;
    list.Add(Scene::Picture(canvas, {0, 0, 222, 436}));
    comp.Render(list);
    const uint64_t before = comp.stats().conversions;
    uint8_t n = 0;
    for (auto _ : state) {
        canvas->SetPixel32(n % 222, n % 436, {n, n, n, 200});
        ++n;
        canvas->Apply();
        comp.Render(list);
    }
    state.counters["conversions_per_upload"] =
        double(comp.stats().conversions - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_NailTextureUpload)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Prints the usual table, then the frame's median against the memcpy's median of this run.
class RatioReporter : public zd::bench::MedianReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double memcpy = Median("BM_FrameMemcpy");
        if (memcpy <= 0) return;
        std::printf("\nmemcpy of one 1280 x 720 frame (median): %.3f ms\n", memcpy * 1e3);
        for (const char* name : {"BM_Frame", "BM_FrameWhilePopupGrows"}) {
            const double frame = Median(name);
            if (frame > 0)
                std::printf("%-24s median %.3f ms per frame = %.2f x memcpy\n", name, frame * 1e3,
                            frame / memcpy);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return zd::bench::RunWithReporter(argc, argv, reporter);
}
