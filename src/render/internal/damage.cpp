/*
 * Finds where two frames can differ and reduces that to a short list of boxes. BoundsOf maps a
 * local rectangle to whole frame pixels, Changed compares boxes and looks command by command, and
 * MergeBoxes joins boxes until they are disjoint and few. Empty boxes stand for nothing
 * throughout: they have no area, add nothing to a hull and are dropped from the lists.
 */
#include "render/internal/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zd::render_internal {
namespace {

// Frame sides are at most 16384; a corner farther than this lies off every frame.
constexpr float kFar = 1 << 20;

int64_t Area(const PixelBox& b) {
    // BoundsOf can return sides of about two million pixels, whose product would overflow an int.
    return b.empty() ? 0 : int64_t(b.width) * b.height;
}

}  // namespace

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that merely share an edge count as apart: x ranges 0..10 and 10..20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox Hull(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const PixelBox& a, const PixelBox& b) {
    return !Intersect(a, b).empty();
}

PixelBox BoundsOf(const Affine& m, float x0, float y0, float x1, float y1, int margin) {
    const Vector2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const Vector2& p : c) {
        // NaN corners (a NaN rectangle is refused earlier) would fail every comparison: hold them far.
        const float x = std::isnan(p.x) ? 0 : std::clamp(p.x, -kFar, kFar);
        const float y = std::isnan(p.y) ? 0 : std::clamp(p.y, -kFar, kFar);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Rounds outwards before adding the margin: 2.3 to 5.1 with margin 1 becomes 1 to 7, a width
    // of 6.
    const int bx0 = static_cast<int>(std::floor(minX)) - margin,
              by0 = static_cast<int>(std::floor(minY)) - margin;
    const int bx1 = static_cast<int>(std::ceil(maxX)) + margin,
              by1 = static_cast<int>(std::ceil(maxY)) + margin;
    return {bx0, by0, bx1 - bx0, by1 - by0};
}

std::vector<PixelBox> Changed(const std::vector<std::string>& oldLooks, const std::vector<PixelBox>& oldBoxes,
                              const std::vector<std::string>& newLooks,
                              const std::vector<PixelBox>& newBoxes) {
    std::vector<PixelBox> out;
    const size_t no = oldLooks.size(), nn = newLooks.size();
    auto same = [&](size_t io, size_t in) {
        const PixelBox &a = oldBoxes[io], &b = newBoxes[in];
        return oldLooks[io] == newLooks[in] && a.x == b.x && a.y == b.y && a.width == b.width &&
               a.height == b.height;
    };
    auto add = [&](const PixelBox& b) {
        if (!b.empty()) out.push_back(b);
    };
    if (no == nn) {
        for (size_t i = 0; i < nn; ++i)
            if (!same(i, i)) add(oldBoxes[i]), add(newBoxes[i]);
        return out;
    }
    // A command added or taken away: compare the common start and end, the middle changed.
    size_t head = 0;
    while (head < no && head < nn && same(head, head)) ++head;
    // The tail may not reach into the head, or a repeated command would be matched twice: going
    // from A A to A gives head 1 and tail 0, so the second A is still reported.
    size_t tail = 0;
    while (tail < no - head && tail < nn - head && same(no - 1 - tail, nn - 1 - tail)) ++tail;
    // Old boxes uncover what was there, new ones show what is there now.
    for (size_t i = head; i < no - tail; ++i) add(oldBoxes[i]);
    for (size_t i = head; i < nn - tail; ++i) add(newBoxes[i]);
    return out;
}

void MergeBoxes(std::vector<PixelBox>& boxes, size_t maxBoxes) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    // Overlaps first: a pixel redrawn twice costs twice, and the window is sent each pixel once.
    for (bool merged = true; merged;) {
        // Each join restarts the search, because the larger box may reach ones already passed
        // over.
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (Overlaps(boxes[i], boxes[j])) {
                    boxes[i] = Hull(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    while (boxes.size() > std::max<size_t>(1, maxBoxes)) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // Pixels the hull would add for nothing: two 10 x 10 boxes side by side with a gap
                // of 10 cost 300 - 200 = 100.
                const int64_t waste = Area(Hull(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]);
                if (waste < best) best = waste, bi = i, bj = j;
            }
        boxes[bi] = Hull(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
        // The joined box may now overlap others.
        for (size_t j = 0; j < boxes.size();) {
            if (j != bi && Overlaps(boxes[bi], boxes[j])) {
                boxes[bi] = Hull(boxes[bi], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                // Erasing a box in front of the joined one moves it down a place.
                if (j < bi) --bi;
                j = 0;
                continue;
            }
            ++j;
        }
    }
}

}  // namespace zd::render_internal
