#pragma once
// The component's brush fields that every stamp reads, gathered once per call so the stamp
// kernels (round brush, custom brush, pattern) take one argument instead of seven.
#include <cstdint>
#include <span>

#include "engine/math.h"

namespace zd::paint {

/// Brush fields of the painter, with the painter's defaults.
struct BrushSettings {
    /// Current paint colour.
    Color32 paintColor{255, 0, 0, 255};
    /// Brush radius in canvas pixels; 0 or less stamps nothing.
    int brushSize = 24;
    /// Blend the paint into the canvas instead of replacing pixels.
    bool useAdditiveColors = true;
    /// Blend weight of a stamp.
    float brushAlphaStrength = 0.5f;
    /// Custom brush stamps blend by the brush picture's alpha.
    bool useCustomBrushAlpha = true;
    /// Round and pattern stamps paint only pixels whose lock byte is 1.
    bool useLockArea = false;
    /// The area-lock mask (first byte of each pixel's four). Read only when `useLockArea`. An empty
    /// mask means no area was locked yet, so nothing is painted; a mask of the wrong size is
    /// logged as an error and nothing is painted.
    std::span<const uint8_t> lockMaskPixels;
};

}  // namespace zd::paint

namespace zd::paint {

struct Canvas;

/// The lock mask a round or pattern stamp must honour on this canvas: null when `useLockArea` is
/// off, else the mask's bytes. Returns false when nothing may be painted at all (lock on with an
/// empty mask, or a mask whose size does not match the canvas, which is logged as an error).
bool ResolveLockMask(const BrushSettings& brush, const Canvas& canvas, const uint8_t*& lock);

}  // namespace zd::paint
