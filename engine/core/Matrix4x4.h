#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <array>
#include <iosfwd>

namespace engine {

// A 4x4 matrix acting on column vectors: p' = M * p, so M = A * B applies B first.
// TRS(t, r, s) is T * R * S: scale, then rotate, then translate.
//
// Stored column-major (the three basis vectors and the translation are the columns);
// element (row, column) reads and writes one entry whatever the storage. The default value is
// the identity; == is exact.
class Matrix4x4 {
public:
    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m_{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
             c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}
    static constexpr Matrix4x4 FromRows(Vector4 r0, Vector4 r1, Vector4 r2, Vector4 r3) {
        return Transpose(Matrix4x4(r0, r1, r2, r3));
    }

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return Matrix4x4(Vector4{}, Vector4{}, Vector4{}, Vector4{}); }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Orthographic projection onto clip space with z in [-1, 1] (right-handed, the camera looking
    // down -z): rows (2/(r-l), 0, 0, -(r+l)/(r-l)), (0, 2/(t-b), 0, -(t+b)/(t-b)),
    // (0, 0, -2/(f-n), -(f+n)/(f-n)), (0, 0, 0, 1). Throws ArgumentError when l == r, b == t or n == f.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Perspective projection, same clip convention; c = cot(fovY / 2):
    // rows (c/aspect, 0, 0, 0), (0, c, 0, 0), (0, 0, (f+n)/(n-f), 2fn/(n-f)), (0, 0, -1, 0).
    // Throws ArgumentError for a zero aspect or n == f.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    // Element access by (row, column), each 0 to 3; any other index throws ArgumentError.
    float operator()(int row, int column) const { return m_[Index(row, column)]; }
    float& operator()(int row, int column) { return m_[Index(row, column)]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 value);
    void SetRow(int row, Vector4 value);

    static constexpr Matrix4x4 Transpose(const Matrix4x4& m) {
        Matrix4x4 t;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) t.m_[c * 4 + r] = m.m_[r * 4 + c];
        return t;
    }
    // The general inverse (any invertible matrix, projections included). A singular matrix
    // (determinant 0) gives the zero matrix.
    static Matrix4x4 Inverse(const Matrix4x4& m);
    float Determinant() const;

    // The point transformed, with the perspective divide by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // The point transformed by the upper 3x4 part (affine: no divide); the usual one for TRS.
    Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m_[0] * point.x + m_[4] * point.y + m_[8] * point.z + m_[12],
                m_[1] * point.x + m_[5] * point.y + m_[9] * point.z + m_[13],
                m_[2] * point.x + m_[6] * point.y + m_[10] * point.z + m_[14]};
    }
    // The direction transformed by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(Vector3 v) const {
        return {m_[0] * v.x + m_[4] * v.y + m_[8] * v.z,
                m_[1] * v.x + m_[5] * v.y + m_[9] * v.z,
                m_[2] * v.x + m_[6] * v.y + m_[10] * v.z};
    }

    // Element by element a + (b - a) * clamp01(t).
    static Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t);
    // Every element within an absolute tolerance.
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance);

    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 p;
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                p.m_[c * 4 + r] = a.m_[r] * b.m_[c * 4] + a.m_[4 + r] * b.m_[c * 4 + 1] +
                                  a.m_[8 + r] * b.m_[c * 4 + 2] + a.m_[12 + r] * b.m_[c * 4 + 3];
            }
        }
        return p;
    }
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m_[0] * v.x + m.m_[4] * v.y + m.m_[8] * v.z + m.m_[12] * v.w,
                m.m_[1] * v.x + m.m_[5] * v.y + m.m_[9] * v.z + m.m_[13] * v.w,
                m.m_[2] * v.x + m.m_[6] * v.y + m.m_[10] * v.z + m.m_[14] * v.w,
                m.m_[3] * v.x + m.m_[7] * v.y + m.m_[11] * v.z + m.m_[15] * v.w};
    }

private:
    static int Index(int row, int column);

    std::array<float, 16> m_{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

// Four rows, "[(..), (..), (..), (..)]"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

} // namespace engine
