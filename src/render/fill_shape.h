#pragma once
// The part of a picture that a fill (bar or ring) shows, as a polygon in the unit square.
#include <array>
#include <cstddef>

#include "engine/math.h"
#include "render/draw_list.h"

namespace zd {

/// The shown part of the unit square (0..1 on both axes, y down like the frame). `all` means the
/// whole picture shows; otherwise `points[0..count)` is the polygon (none at all when count is 0).
/// Radial polygons start at the centre and follow the square's edge, so they are exact.
struct FillShape {
    bool all = true;
    std::array<Vector2, 8> points{};
    size_t count = 0;
};

/// The shape shown by `fill`; the amount is clamped to 0..1 and a NaN amount shows nothing.
FillShape ComputeFillShape(const ImageFill& fill);

}  // namespace zd
