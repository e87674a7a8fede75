#pragma once
// The joining line between two stroke points: one Bresenham walk shared by the three line tools
// (`DrawLine` with the round brush, `DrawLineWithBrush`, `DrawLineWithPattern`), which differ only
// in the stamp they put down.
#include <cstdint>
#include <cstdlib>

#include "engine/math.h"
#include "game/paint/canvas.h"

namespace zd::paint {

/// Walks every pixel of the Bresenham line from `start` to `end` (both truncated toward zero) and
/// calls `stamp(x, y)` on every (spacing + 1)-th pixel, counting the start pixel as the first,
/// with spacing = brushSize >> 1. With brushSize 24 that is the 13th, 26th, 39th pixel and so on;
/// the start pixel itself is stamped only when the spacing is 0 or less. The walk visits every
/// pixel of the line, so its cost grows with the line's length.
template <class StampFn>
void WalkLine(Vector2 start, Vector2 end, int brushSize, StampFn&& stamp) {
    // 64-bit steps: the differences of two saturated coordinates do not fit an int.
    int64_t x0 = TruncateToInt(start.x), y0 = TruncateToInt(start.y);
    const int64_t x1 = TruncateToInt(end.x), y1 = TruncateToInt(end.y);
    const int64_t sx = x1 > x0 ? 1 : -1;
    const int64_t sy = y1 > y0 ? 1 : -1;
    const int64_t dx = std::llabs(x1 - x0);
    const int64_t dy = std::llabs(y1 - y0);
    int64_t err = dx - dy;
    const int spacing = brushSize >> 1;
    int n = 0;
    while (true) {
        ++n;
        if (n > spacing) {
            stamp(static_cast<int>(x0), static_cast<int>(y0));
            n = 0;
        }
        if (x0 == x1 && y0 == y1) return;
        const int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace zd::paint
