#pragma once
// Which part of a picture has anything in it, and which part is solid. pixman blends even fully
// opaque pixels at well over twice the cost of copying them, and still reads fully transparent
// ones, so a still picture is laid down as a plain copy of its solid middle plus a blend of the
// rest of its inked box, and its empty margins are left out.
#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Coverage {
    PixelBox ink;     // bounding box of the pixels that are not fully transparent
    PixelBox opaque;  // a large rectangle of fully opaque pixels inside it (empty if none worth it)
};

/// The surface's coverage, computed once and kept with the surface. Call ForgetCoverage after
/// writing new pixels into a surface.
Coverage CoverageOf(cairo_surface_t* surface);
void ForgetCoverage(cairo_surface_t* surface);
/// After rows [first, end) of the surface were rewritten (a painted canvas): the kept coverage,
/// if any, grows to hold their ink and drops its solid part if that meets them. Scanning the rows
/// alone costs a fraction of working the whole picture out again every frame.
void CoverRows(cairo_surface_t* surface, int first, int end);

}  // namespace zd::render_internal
