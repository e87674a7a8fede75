#pragma once
// A still picture drawn at a constant alpha below 1 (a half-transparent gem, a dimmed button) is
// laid down from a copy with that alpha already multiplied in: a plain blend instead of a blend
// through a constant mask, which pixman does at a good deal more cost per pixel.
#include <cstdint>

#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

/// Copies of at most this many pixels are made at first sight (faded, scaled or turned): they cost
/// about what drawing the picture once does, and a sparkle goes through the same steps as the one
/// before it.
constexpr int kSmallCopyPixels = 64 * 64;

/// `surface` with every channel multiplied by `alpha` (as 8 bits), kept with the surface (a few
/// alphas per surface). The copy is made when the same alpha is asked for again, in the same
/// frame or a later one (`frame` counts frames), or at once for a small surface, so a fade passing
/// through an alpha once is not copied; until then this returns null.
cairo_surface_t* FadedCopy(cairo_surface_t* surface, float alpha, uint64_t frame);
/// Drops the faded copy (after new pixels were written into `surface`).
void ForgetFadedCopy(cairo_surface_t* surface);

}  // namespace zd::render_internal
