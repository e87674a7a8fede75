/*
 * Plain value types for geometry and colour; the vectors and colours compare exactly, field by
 * field, with no tolerance. Vectors carry positions, directions, angles and scales into Matrix4,
 * whose builders return new matrices and whose Multiply methods map vectors through them. A
 * default vector is zero but a default matrix is the identity, and the matrix builders depend on
 * that.
 */
#pragma once
// Small vector, colour and matrix types shared by every layer.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zd {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // z may be left out, so {x, y} makes a point on the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1); swapped, it gives
    // (0, 0, -1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped here, unlike in the free Lerp below: t = 1.5 ends half a span beyond b.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    Vector3 normalized() const {
        float m = magnitude();
        // A vector too short to have a usable direction becomes zero, so callers must allow for a
        // result whose length is not 1.
        return m > 1e-12f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

/// A colour with float channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

/// A colour with 8-bit channels.
struct Color32 {
    // Alpha starts at 0 here but at 1 in Color, so a default value of each differs in opacity.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color32&) const = default;
    /// Clamps each channel to 0..1, multiplies by 255 and truncates.
    static Color32 FromColor(const Color& c) {
        // 0.5 gives 127 (from 127.5) and 0.999 gives 254; 255 needs a full 1.0.
        auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
};

/// Column-major 4x4 matrix for affine transforms (m[col][row]).
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    /// Rotation from Euler angles in degrees, applied z, then x, then y.
    static Matrix4 RotateEuler(Vector3 degrees);
    static Matrix4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);

    Matrix4 operator*(const Matrix4& o) const;
    // Treats p as having w = 1, so the translation is added; the bottom row is not read and
    // nothing is divided by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Leaves the translation out, as directions and offsets need; scale still changes the length.
    Vector3 MultiplyVector(Vector3 v) const;
    /// Inverse of an affine matrix (returns identity for a singular one).
    Matrix4 InverseAffine() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // Lower edges are inside and upper edges outside, so where two rectangles meet at x = 10 a
    // point there belongs to the right one alone. A width or height of 0 or less holds no point.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// Stops at the nearer end when t is outside 0..1: Lerp(10, 20, 1.5) gives 20.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace zd
