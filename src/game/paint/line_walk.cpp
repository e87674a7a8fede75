#include "game/paint/line_walk.h"

#include <algorithm>

namespace zd::paint {
namespace {

uint64_t Distance(int64_t a, int64_t b) {
    return a > b ? static_cast<uint64_t>(a - b) : static_cast<uint64_t>(b - a);
}

// The minor axis's progress after k major steps of the walk (major >= minor, major > 0). The
// walk's error term keeps 2 x err in a window of width 2 x major, which makes the minor step count
// ceil((2 k minor - major) / (2 major)); with k x minor = a x major + b that is a, plus one when
// 2b > major. k x minor < 2^64 because both are below 2^32 (the coordinates are ints).
uint64_t MinorSteps(uint64_t k, uint64_t major, uint64_t minor) {
    const uint64_t q = k * minor;
    return q / major + (2 * (q % major) > major ? 1 : 0);
}

}  // namespace

StampBox DiscReach(int r, int width, int height) {
    if (r <= 0 || width <= 0 || height <= 0) return {0, -1, 0, -1};
    const int64_t reach = static_cast<int64_t>(r) - 1;
    return {-reach, width - 1 + reach, -reach, height - 1 + reach};
}

LineWalk::LineWalk(Vector2 start, Vector2 end, int brushSize)
    : x0_(TruncateToInt(start.x)), y0_(TruncateToInt(start.y)) {
    const int64_t x1 = TruncateToInt(end.x), y1 = TruncateToInt(end.y);
    sx_ = x1 > x0_ ? 1 : -1;
    sy_ = y1 > y0_ ? 1 : -1;
    dx_ = Distance(x1, x0_);
    dy_ = Distance(y1, y0_);
    const int spacing = brushSize >> 1;
    period_ = spacing > 0 ? static_cast<int64_t>(spacing) + 1 : 1;
    // The walk takes max(dx, dy) steps, so it is on max(dx, dy) + 1 pixels.
    count_ = static_cast<int64_t>((std::max(dx_, dy_) + 1) / static_cast<uint64_t>(period_));
}

CanvasPixel LineWalk::At(int64_t k) const {
    const auto steps = static_cast<uint64_t>(k);
    int64_t x = x0_, y = y0_;
    if (dx_ >= dy_ && dx_ > 0) {
        x += sx_ * k;
        y += sy_ * static_cast<int64_t>(MinorSteps(steps, dx_, dy_));
    } else if (dy_ > 0) {
        y += sy_ * k;
        x += sx_ * static_cast<int64_t>(MinorSteps(steps, dy_, dx_));
    }
    return {static_cast<int>(x), static_cast<int>(y)};
}

CanvasPixel LineWalk::Stamp(int64_t j) const {
    return At((j + 1) * period_ - 1);
}

LineWalk::Range LineWalk::StampsWithin(const StampBox& box) const {
    if (count_ == 0) return {0, 0};
    // Each bound holds on one unbroken run of the walk (the coordinate moves one way only), found
    // by testing the two ends and searching for the change between them.
    auto run = [&](auto holds) -> Range {
        const bool first = holds(0), last = holds(count_ - 1);
        if (first && last) return {0, count_};
        if (!first && !last) return {0, 0};
        if (first) return {0, LastWhere(0, count_, holds) + 1};
        return {LastWhere(0, count_, [&](int64_t j) { return !holds(j); }) + 1, count_};
    };
    const Range bounds[] = {
        run([&](int64_t j) { return Stamp(j).x >= box.xMin; }),
        run([&](int64_t j) { return Stamp(j).x <= box.xMax; }),
        run([&](int64_t j) { return Stamp(j).y >= box.yMin; }),
        run([&](int64_t j) { return Stamp(j).y <= box.yMax; }),
    };
    Range r{0, count_};
    for (const Range& b : bounds) {
        r.first = std::max(r.first, b.first);
        r.last = std::min(r.last, b.last);
    }
    if (r.last < r.first) r.last = r.first;
    return r;
}

}  // namespace zd::paint
