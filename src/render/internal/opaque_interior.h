#pragma once
// The opaque middle of a picture. pixman blends even fully opaque pixels at well over twice the
// cost of copying them, so a still picture with a solid body (a popup panel, a card) is laid down
// as a plain copy of its opaque middle plus a blended frame around it.
#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

/// A large rectangle of fully opaque pixels around the picture's centre (empty when there is none
/// worth copying). Computed once per surface and kept with it; call ForgetOpaqueInterior after
/// writing new pixels into a surface.
PixelBox OpaqueInterior(cairo_surface_t* surface);
void ForgetOpaqueInterior(cairo_surface_t* surface);

}  // namespace zd::render_internal
