#pragma once
// The inner loops of the round brush: blend or copy the paint into runs of pixels of the canvas.
// `DrawCircle` hands over the row spans of its disc in batches.
#include <cstddef>
#include <cstdint>

#include "engine/math.h"

namespace zd::paint {

/// Per-stamp blend constants: channel k becomes old + (paint[k] - old) * weight[k] in single
/// precision, truncated toward zero. The weights are already clamped to 0..1.
struct RowBlend {
    float paint[4];
    float weight[4];
};

/// A run of pixels in one canvas row: byte offset of its first pixel and its length in pixels.
struct PixelRun {
    size_t offset;
    int count;
};

/// A blend weight clamped to 0..1; NaN counts as 0 (a blend that changes nothing).
float ClampWeight(float t);

/// One channel of a blend: old + (paint - old) x t in single precision, truncated toward zero.
/// With t in 0..1 the result stays between old and paint, so the cast is always in range.
inline uint8_t LerpChannel(uint8_t old, float paint, float t) {
    const float o = old;
    return static_cast<uint8_t>(o + (paint - o) * t);
}

/// The blend of a round stamp: R, G, B weigh t = strength x (a / 255); A weighs the strength when
/// the paint is opaque and 0 otherwise (translucent paint keeps the canvas alpha). A NaN weight
/// counts as 0.
RowBlend MakeRoundBlend(Color32 paint, float brushAlphaStrength);

/// Blends each run of `pixels` (RGBA bytes). With a non-null `lock` (the lock mask, same layout),
/// only pixels whose lock byte is 1 change. The result is byte-identical to the plain per-channel
/// float formula; on machines with AVX2 eight pixels go at a time, with NEON four. Runs must not
/// overlap.
void BlendRuns(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
               const RowBlend& blend);
/// The same one channel at a time, whatever the processor (for benchmarks against the vector paths).
void BlendRunsPortable(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount,
                       const RowBlend& blend);

/// Writes `color` into each run, with the same lock rule.
void CopyRuns(uint8_t* pixels, const uint8_t* lock, const PixelRun* runs, int runCount, Color32 color);

}  // namespace zd::paint
