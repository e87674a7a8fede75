#pragma once
// Laying placed pictures down without cairo: for a region where every picture that touches it is
// a whole-pixel copy, the frame's rows are built here, all pictures of a row at once while the
// row is in cache, with the same arithmetic as cairo's OVER (so the pixels are the same, bit for
// bit, whichever way a region is drawn).
#include <cstdint>
#include <vector>

#include "render/internal/pixel_coverage.h"

namespace zd::render_internal {

/// One premultiplied picture at whole frame pixels: `pixels` is its top-left pixel, placed at
/// frame (x, y); `stride` in pixels. Only `ink` (frame pixels) is read.
struct PlacedLayer {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int x = 0, y = 0;
    bool opaque = false;  // no alpha channel (RGB24): every pixel covers what is below
    PixelBox ink;
};

/// d = s OVER d for `n` premultiplied 0xAARRGGBB words: each channel s + d * (255 - s.alpha) / 255
/// rounded as cairo rounds it, the sum saturated.
void OverRow(const uint32_t* s, uint32_t* d, int n);
void OverRowScalar(const uint32_t* s, uint32_t* d, int n);

/// Builds `box` of the frame (`stride` pixels a row) from `layers` in order, bottom first. The
/// first layer must cover the box and be opaque.
void BlendLayers(uint32_t* frame, int stride, const PixelBox& box, const std::vector<PlacedLayer>& layers);

}  // namespace zd::render_internal
