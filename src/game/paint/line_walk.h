#pragma once
// The joining line between two stroke points: one Bresenham walk shared by the three line tools
// (`DrawLine` with the round brush, `DrawLineWithBrush`, `DrawLineWithPattern`), which differ only
// in the stamp they put down.
//
// The walk visits every pixel of the line from the start to the end (both truncated toward zero)
// and stamps every (spacing + 1)-th one, counting the start pixel as the first, with spacing =
// brushSize >> 1: with brushSize 24 the 13th, 26th, 39th pixel and so on; a spacing of 0 or less
// stamps every pixel, the start too. A stroke point far off the canvas (a texture coordinate of
// 1e7 on a custom mesh) makes that line billions of pixels long, so the walk is not stepped pixel
// by pixel: the position of each stamp is worked out directly, and a caller can ask for only the
// stamps whose centres lie where they can still change the canvas.
#include <cstdint>

#include "engine/math.h"
#include "game/paint/canvas.h"

namespace zd::paint {

/// Centres x in [xMin, xMax] and y in [yMin, yMax] (inclusive; empty when a minimum passes its
/// maximum).
struct StampBox {
    int64_t xMin, xMax, yMin, yMax;
    bool Contains(int64_t x, int64_t y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

/// Every centre a walk can produce.
inline constexpr StampBox kAnywhere{INT64_MIN, INT64_MAX, INT64_MIN, INT64_MAX};

/// Where the centre of a round stamp of radius r can change a width x height canvas: within r - 1
/// of it in each axis. Empty for r <= 0, which stamps nothing.
StampBox DiscReach(int r, int width, int height);

/// The stamps of one joining line, numbered from 0 in walking order.
class LineWalk {
  public:
    LineWalk(Vector2 start, Vector2 end, int brushSize);

    /// How many stamps the walk puts down.
    int64_t StampCount() const { return count_; }
    /// The centre of stamp j (0 <= j < StampCount()): the pixel the step-by-step walk is on when it
    /// puts that stamp down.
    CanvasPixel Stamp(int64_t j) const;

    /// The stamps j in [first, last) whose centres lie in `box`. The walk moves monotonically in
    /// both axes, so they are one unbroken run of the walk.
    struct Range {
        int64_t first, last;
    };
    Range StampsWithin(const StampBox& box) const;

  private:
    /// The pixel the walk is on after k steps, 0 <= k <= the number of steps.
    CanvasPixel At(int64_t k) const;

    int64_t x0_, y0_, sx_, sy_;
    uint64_t dx_, dy_;
    int64_t period_;
    int64_t count_;
};

/// Calls `stamp(x, y)` for each stamp of the walk from `start` to `end` whose centre lies in
/// `reach`, in walking order. The stamps left out cost nothing, however long the line.
template <class StampFn>
void WalkLine(Vector2 start, Vector2 end, int brushSize, const StampBox& reach, StampFn&& stamp) {
    const LineWalk walk(start, end, brushSize);
    const LineWalk::Range range = walk.StampsWithin(reach);
    for (int64_t j = range.first; j < range.last; ++j) {
        const CanvasPixel p = walk.Stamp(j);
        stamp(p.x, p.y);
    }
}

/// The last index i in [first, last) with pred(i) true, for a predicate that is true at `first`
/// and, once false, stays false (a binary search: log2 of the range calls).
template <class Pred>
int64_t LastWhere(int64_t first, int64_t last, Pred&& pred) {
    int64_t lo = first, hi = last - 1;  // pred(lo) holds; the answer is in [lo, hi]
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo + 1) / 2;
        if (pred(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

}  // namespace zd::paint
