// A joining line to a stroke point far off the canvas (texture coordinate u = 1e7 on a custom
// mesh, two billion pixels away) beside an ordinary line across the canvas, for the round brush,
// the custom brush and the pattern brush. A frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/paint/custom_brush.h"
#include "game/paint/pattern_brush.h"
#include "game/paint/round_brush.h"

namespace {

using namespace zd;
using namespace zd::paint;

constexpr int kW = 222;
constexpr int kH = 436;
// Argument 0: across the canvas; 1: to u = 1e7; 2: to u = 1e7 from the bottom edge to the top, so
// that the far part of the line passes every row (the custom brush's worst case).
const Vector2 kLines[][2] = {{{111.5f, 218.5f}, {200.5f, 400.5f}},
                             {{111.5f, 218.5f}, {1e7f * kW, 218.5f}},
                             {{111.5f, 0.5f}, {1e7f * kW, float(kH)}}};

std::vector<uint8_t> White(int w, int h) {
    return std::vector<uint8_t>(size_t(w) * h * 4, 255);
}

template <class LineFn>
void Run(benchmark::State& state, LineFn&& line) {
    std::vector<uint8_t> canvas = White(kW, kH);
    const Vector2* points = kLines[state.range(0)];
    for (auto _ : state) {
        line(Canvas{canvas, kW, kH}, points[0], points[1]);
        benchmark::DoNotOptimize(canvas.data());
    }
}

void BM_RoundBrushLine(benchmark::State& state) {
    BrushSettings b;  // the painter's defaults: radius 24, additive
    Run(state, [&](Canvas c, Vector2 a, Vector2 e) { DrawLine(c, b, a, e); });
}

void BM_CustomBrushLine(benchmark::State& state) {
    BrushSettings b;
    const std::vector<uint8_t> picture = White(32, 32);
    const CustomBrush brush = ReadCurrentCustomBrush(SourceFromBytes(picture, 32, 32), 32, 32, kW, kH);
    Run(state, [&](Canvas c, Vector2 a, Vector2 e) { DrawLineWithBrush(c, b, brush, a, e); });
}

void BM_PatternLine(benchmark::State& state) {
    BrushSettings b;
    b.useAdditiveColors = false;  // the pattern stamp paints only without blending
    const std::vector<uint8_t> picture = White(16, 16);
    const CustomPattern pattern = ReadCurrentCustomPattern(SourceFromBytes(picture, 16, 16), 16, 16);
    Run(state, [&](Canvas c, Vector2 a, Vector2 e) { DrawLineWithPattern(c, b, pattern, a, e); });
}

BENCHMARK(BM_RoundBrushLine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomBrushLine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternLine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
