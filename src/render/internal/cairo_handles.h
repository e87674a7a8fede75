#pragma once
// Owning handles for cairo objects. Internal to the renderer: only src/render includes cairo.
#include <cairo.h>

#include <memory>

#include "render/affine.h"

namespace zd::render_internal {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

inline cairo_matrix_t ToCairo(const Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.xx, a.yx, a.xy, a.yy, a.x0, a.y0);
    return m;
}

/// Clamps to 0..1; NaN gives 0.
inline float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

}  // namespace zd::render_internal
