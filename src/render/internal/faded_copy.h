#pragma once
// A still picture drawn at a constant alpha below 1 (a half-transparent gem, a dimmed button) is
// laid down from a copy with that alpha already multiplied in: a plain blend instead of a blend
// through a constant mask, which pixman does at a good deal more cost per pixel.
#include <cstdint>

#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

/// `surface` with every channel multiplied by `alpha` (as 8 bits), kept with the surface (a few
/// alphas per surface). The copy is made once the same alpha is asked for in two frames in a row
/// (`frame` counts frames), so a fade in progress is not copied every frame; until then this
/// returns null.
cairo_surface_t* FadedCopy(cairo_surface_t* surface, float alpha, uint64_t frame);
/// Drops the faded copy (after new pixels were written into `surface`).
void ForgetFadedCopy(cairo_surface_t* surface);

}  // namespace zd::render_internal
