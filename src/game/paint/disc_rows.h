#pragma once
// Row spans of the round stamp's disc, clipped to the canvas. The round brush and the pattern
// brush both walk these instead of testing 4 x r x r candidate offsets one by one.
#include <cstdint>

namespace zd::paint {

/// One row of the disc inside the canvas: pixels x0..x1 (inclusive) of row y.
struct DiscRow {
    int y;
    int x0;
    int x1;
};

/// Calls `row(DiscRow)` for each canvas row the disc of radius r centred on (cx, cy) covers, bottom
/// row first. The disc is every offset with dx*dx + dy*dy < r*r (strictly), so |dx|, |dy| <= r - 1;
/// r <= 0 gives no rows. Works in 64-bit, so any int radius and centre is safe, and the rows and
/// columns are clipped to the canvas before they are visited: even r = INT_MAX costs one span per
/// canvas row.
template <class RowFn>
void ForEachDiscRow(int cx, int cy, int r, int width, int height, RowFn&& row);

/// Largest m >= 0 with m * m <= v (v >= 0).
int64_t IntegerSqrt(int64_t v);

template <class RowFn>
void ForEachDiscRow(int cx, int cy, int r, int width, int height, RowFn&& row) {
    if (r <= 0 || width <= 0 || height <= 0) return;
    const int64_t reach = static_cast<int64_t>(r) - 1;
    const int64_t rr = static_cast<int64_t>(r) * r;
    const int64_t yLo = cy - reach < 0 ? 0 : cy - reach;
    const int64_t yHi = cy + reach > height - 1 ? height - 1 : cy + reach;
    for (int64_t y = yLo; y <= yHi; ++y) {
        const int64_t dy = y - cy;
        // dx*dx < rr - dy*dy  <=>  dx*dx <= rr - dy*dy - 1; |dy| <= r - 1 keeps that at least 0.
        const int64_t half = IntegerSqrt(rr - dy * dy - 1);
        const int64_t x0 = cx - half < 0 ? 0 : cx - half;
        const int64_t x1 = cx + half > width - 1 ? width - 1 : cx + half;
        if (x0 <= x1) row(DiscRow{static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
    }
}

}  // namespace zd::paint
