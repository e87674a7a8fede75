/*
 * Turns a fill setting into the polygon of the unit square that stays visible. ComputeFillShape
 * first settles the cases that need no polygon, then hands a fraction strictly between 0 and 1 to
 * Box for bars or Radial for rings. Both push their points in order around the outline, so the
 * polygon does not cross itself.
 */
#include "render/fill_shape.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

constexpr float kPi = 3.14159265358979f;

void Push(FillShape& s, Vector2 p) {
    s.points[s.count++] = p;
}

FillShape Box(float x0, float y0, float x1, float y1) {
    FillShape s;
    s.all = false;
    Push(s, {x0, y0});
    Push(s, {x1, y0});
    Push(s, {x1, y1});
    Push(s, {x0, y1});
    return s;
}

// Where the ray from the centre at `degrees` (y down, so increasing angles turn clockwise) leaves
// the square.
Vector2 EdgePoint(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float dx = std::cos(r), dy = std::sin(r);
    // Scales the direction until its longer component is 0.5: 0 degrees gives (1, 0.5) and 45
    // degrees the corner (1, 1).
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Top:
            return -90;
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Bottom:
            return 90;
        case FillOrigin::Left:
            return 180;
    }
    return -90;
}

// At most seven points are pushed (the centre, both ends of the sweep and up to four corners), so
// the array of eight holds them. A quarter clockwise from Top runs from -90 to 0 and gives (0.5,
// 0.5), (0.5, 0), (1, 0), (1, 0.5).
FillShape Radial(float amount, bool clockwise, FillOrigin origin) {
    FillShape s;
    s.all = false;
    const float start = StartAngle(origin);
    const float sweep = amount * 360.0f;
    Push(s, {0.5f, 0.5f});
    Push(s, EdgePoint(start));
    // Corners sit at 45 + 90k degrees; walk the ones strictly inside the sweep.
    if (clockwise) {
        for (float a = std::floor((start - 45) / 90 + 1) * 90 + 45; a < start + sweep; a += 90)
            Push(s, EdgePoint(a));
        Push(s, EdgePoint(start + sweep));
    } else {
        for (float a = std::ceil((start - 45) / 90 - 1) * 90 + 45; a > start - sweep; a -= 90)
            Push(s, EdgePoint(a));
        Push(s, EdgePoint(start - sweep));
    }
    return s;
}

}  // namespace

FillShape ComputeFillShape(const ImageFill& fill) {
    if (fill.method == FillMethod::None) return {};
    // Written as a negated test so that NaN lands here too.
    if (!(fill.amount > 0)) return FillShape{.all = false};
    const float a = std::min(fill.amount, 1.0f);
    if (a >= 1) return {};
    switch (fill.method) {
        case FillMethod::Horizontal:
            return fill.origin == FillOrigin::Right ? Box(1 - a, 0, 1, 1) : Box(0, 0, a, 1);
        case FillMethod::Vertical:
            return fill.origin == FillOrigin::Bottom ? Box(0, 1 - a, 1, 1) : Box(0, 0, 1, a);
        case FillMethod::Radial360:
            return Radial(a, fill.clockwise, fill.origin);
        case FillMethod::None:
            break;
    }
    return {};
}

}  // namespace zd
