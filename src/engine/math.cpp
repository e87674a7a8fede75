/*
 * Builds and combines the transform matrices. Translation sits in the last column, m[3][0..2], and
 * a * b applies b first, then a. TRS relies on that order to scale, then rotate, then move a
 * point, and InverseAffine undoes such a product. The builders start from the identity that a new
 * Matrix4 holds and write just the entries that differ.
 */
#include "engine/math.h"

namespace zd {

Matrix4 Matrix4::Translate(Vector3 t) {
    Matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::RotateEuler(Vector3 d) {
    constexpr float kRad = 3.14159265358979f / 180.0f;
    // Turns axis a towards axis b: with a = 0, b = 1 and 90 degrees, (1, 0, 0) goes to (0, 1, 0).
    auto rot = [](int a, int b, float rad) {
        Matrix4 r;
        float c = std::cos(rad), s = std::sin(rad);
        r.m[a][a] = c;
        r.m[a][b] = s;
        r.m[b][a] = -s;
        r.m[b][b] = c;
        return r;
    };
    Matrix4 rz = rot(0, 1, d.z * kRad);
    Matrix4 rx = rot(1, 2, d.x * kRad);
    Matrix4 ry = rot(2, 0, d.y * kRad);
    return ry * rx * rz;
}

Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    // With no rotation the product is simply the scale with t in the last column, so the
    // trigonometry and both multiplications can be skipped.
    if (e == Vector3{}) {
        Matrix4 r = Scale(s);
        r.m[3][0] = t.x;
        r.m[3][1] = t.y;
        r.m[3][2] = t.z;
        return r;
    }
    return Translate(t) * RotateEuler(e) * Scale(s);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    // A column at a time, so the four rows are summed side by side; each element still adds its
    // products in the same order (k = 0 to 3), so the result is unchanged to the bit.
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        float col[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const float b = o.m[c][k];
            for (int row = 0; row < 4; ++row) col[row] += m[k][row] * b;
        }
        for (int row = 0; row < 4; ++row) r.m[c][row] = col[row];
    }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
    // Invert the 3x3 linear part, then the translation.
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A scale of 0 on one axis makes det 0, which cannot be divided by.
    if (std::fabs(det) < 1e-20f) return Identity();
    float inv = 1.0f / det;
    Matrix4 r;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[3][0], m[3][1], m[3][2]};
    // From p' = L * p + t follows p = inv(L) * p' - inv(L) * t. For scale 2 and shift 10 the
    // inverse has scale 0.5 and shift -5, so 14 goes back to 2.
    Vector3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

}  // namespace zd
