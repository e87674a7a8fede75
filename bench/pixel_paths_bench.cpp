// The pixel rows of the renderer and the painter, each on the portable path (the scalar formula,
// as the compiler vectorises it) and on the processor's vector path (SSE2 to AVX-512, or NEON).
// `reps` passes over the same 64 x 256 pixels per iteration: counting a program's instructions
// at reps 1 and 3 (bench/arm64_instructions.sh, under qemu) gives one pass's count by difference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/paint/row_blend.h"
#include "render/internal/layer_blend.h"
#include "render/internal/premultiply.h"

namespace {

using namespace zd;

constexpr int kRows = 64, kWidth = 256;

// Every alpha, with runs of clear and solid pixels as on a painted canvas.
std::vector<uint8_t> StraightPixels() {
    std::vector<uint8_t> p(size_t(kRows) * kWidth * 4);
    for (size_t i = 0; i < p.size() / 4; ++i) {
        // A cycle is 144 pixels: 48 clear, 48 solid, 48 of changing alpha. The row width is no
        // multiple of it, so rows start at different points: pixel 256 has i / 48 = 5 and 5 % 3 =
        // 2, the changing part.
        const int run = int(i / 48) % 3;
        const uint8_t a = run == 0 ? 0 : run == 1 ? 255 : uint8_t(i * 37);
        p[i * 4] = uint8_t(i * 7), p[i * 4 + 1] = uint8_t(i * 13), p[i * 4 + 2] = uint8_t(i >> 3);
        p[i * 4 + 3] = a;
    }
    return p;
}

// The values are the benchmark's first argument; a new kernel needs a case in the switch and a
// place in the ArgsProduct list.
enum Kernel { kPremultiply, kPremultiplyOpaque, kTint, kOver, kPaintBlend };

void BM_PixelRows(benchmark::State& state) {
    const auto kernel = static_cast<Kernel>(state.range(0));
    const bool vector = state.range(1) == 1;
    const int reps = static_cast<int>(state.range(2));
    const std::vector<uint8_t> rgba = StraightPixels();
    std::vector<uint32_t> words(size_t(kRows) * kWidth), out(words.size());
    // kTint and kOver read these words. The scalar row makes them whichever path is measured,
    // outside the timed loop, so both paths start from the same input.
    for (int y = 0; y < kRows; ++y)
        render_internal::PremultiplyRowScalar(&rgba[size_t(y) * kWidth * 4], &words[size_t(y) * kWidth],
                                              kWidth, false);
    // kPaintBlend writes in place, so it gets a copy, and rgba stays unchanged for the premultiply
    // kernels.
    std::vector<uint8_t> canvas = rgba;
    std::vector<paint::PixelRun> runs;
    // The second value steps through 200, 207 and so on to 249, then repeats every eight rows, so
    // the runs differ and stay below the row width of 256.
    for (int y = 0; y < kRows; ++y) runs.push_back({size_t(y) * kWidth * 4, 200 + (y * 7) % 56});
    const paint::RowBlend blend = paint::MakeRoundBlend({230, 40, 120, 255}, 0.5f);
    for (auto _ : state) {
        for (int r = 0; r < reps; ++r) {
            switch (kernel) {
                case kPremultiply:
                case kPremultiplyOpaque:
                    for (int y = 0; y < kRows; ++y) {
                        const uint8_t* s = &rgba[size_t(y) * kWidth * 4];
                        uint32_t* d = &out[size_t(y) * kWidth];
                        const bool opaque = kernel == kPremultiplyOpaque;
                        if (vector)
                            render_internal::PremultiplyRowFast(s, d, kWidth, opaque);
                        else
                            render_internal::PremultiplyRowScalar(s, d, kWidth, opaque);
                    }
                    break;
                case kTint:
                    for (int y = 0; y < kRows; ++y) {
                        const uint32_t* s = &words[size_t(y) * kWidth];
                        uint32_t* d = &out[size_t(y) * kWidth];
                        if (vector)
                            render_internal::MultiplyBytesRow(s, d, kWidth, 0xff4080c0u, 0);
                        else
                            render_internal::MultiplyBytesRowScalar(s, d, kWidth, 0xff4080c0u, 0);
                    }
                    break;
                case kOver:
                    for (int y = 0; y < kRows; ++y) {
                        const uint32_t* s = &words[size_t(y) * kWidth];
                        // Row y of words goes to row y + 1 of out, and the last row to row 0. out
                        // is not cleared between passes, so it still holds the earlier results.
                        uint32_t* d = &out[size_t((y + 1) % kRows) * kWidth];
                        if (vector)
                            render_internal::OverRow(s, d, kWidth);
                        else
                            render_internal::OverRowScalar(s, d, kWidth);
                    }
                    break;
                case kPaintBlend:
                    if (vector)
                        paint::BlendRuns(canvas.data(), nullptr, runs.data(), int(runs.size()), blend);
                    else
                        paint::BlendRunsPortable(canvas.data(), nullptr, runs.data(), int(runs.size()),
                                                 blend);
                    break;
            }
        }
        // Nothing reads the results, so these calls make the compiler treat the stores as used.
        // Both buffers are named because kPaintBlend writes canvas and the other kernels write
        // out.
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(canvas.data());
        benchmark::ClobberMemory();
    }
    // reps is a factor here so that runs of 1 and 3 passes report rates on the same scale.
    state.SetItemsProcessed(state.iterations() * reps * kRows * kWidth);
}
// Five kernels, two paths and two pass counts make 20 benchmarks. The lists must stay in the order
// in which state.range(0), (1) and (2) read them.
BENCHMARK(BM_PixelRows)
    ->ArgNames({"kernel", "vector", "reps"})
    ->ArgsProduct({{kPremultiply, kPremultiplyOpaque, kTint, kOver, kPaintBlend}, {0, 1}, {1, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
