#pragma once
// A 2x3 matrix that maps a draw command's local units to frame pixels (origin top-left, y down).
#include <cmath>

#include "engine/math.h"

namespace zd {

/// x' = xx * x + xy * y + x0
/// y' = yx * x + yy * y + y0
struct Affine {
    float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    static constexpr Affine Identity() { return {}; }
    static constexpr Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Turns by `degrees` about the origin; in the y-down frame a positive angle turns clockwise.
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return {c, s, -s, c, 0, 0};
    }

    /// Composition: (a * b) applied to p is a applied to (b applied to p).
    constexpr Affine operator*(const Affine& b) const {
        return {xx * b.xx + xy * b.yx, yx * b.xx + yy * b.yx,      xx * b.xy + xy * b.yy,
                yx * b.xy + yy * b.yy, xx * b.x0 + xy * b.y0 + x0, yx * b.x0 + yy * b.y0 + y0};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
    constexpr float Determinant() const { return xx * yy - xy * yx; }
    /// No rotation or shear: local axes stay parallel to the frame's.
    constexpr bool IsAxisAligned() const { return yx == 0 && xy == 0; }
    bool IsFinite() const {
        return std::isfinite(xx) && std::isfinite(yx) && std::isfinite(xy) && std::isfinite(yy) &&
               std::isfinite(x0) && std::isfinite(y0);
    }
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace zd
