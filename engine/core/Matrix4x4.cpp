/*
 * Builds transform and projection matrices, then reads, inverts, blends, compares and prints them.
 * Entries sit column by column in one flat array of 16 floats. The row and column accessors get
 * their bounds check and first offset from Index, while the element loops and ComputeAdjugate use
 * flat offsets directly, so a change of layout has to reach both. TRS supplies finished columns,
 * whereas the projections list rows and let FromRows transpose them. Inverse and Determinant share
 * one cofactor computation done in double.
 */
#include "engine/core/Matrix4x4.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

int Matrix4x4::Index(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw ArgumentError(fmt::format("Matrix4x4 element ({}, {}) is out of range 0..3", row, column));
    }
    // Neighbours within a column are 1 apart and neighbours within a row are 4 apart. Row 1 of
    // column 3, the y translation, is 3 * 4 + 1 = 13.
    return column * 4 + row;
}

// Expands the quaternion into three rotated axes and multiplies each by its own scale factor,
// which gives R * S without a matrix product. The formula holds for a unit quaternion; nothing
// here normalizes it.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // The doubled components carry the factor 2 of the rotation formula, so xx below means 2x².
    // For 90 degrees about z, z and w are about 0.7071, zz and wz are 1, and the right axis
    // becomes (0, 1, 0) times scale.x.
    const float x2 = x + x, y2 = y + y, z2 = z + z;
    const float xx = x * x2, yy = y * y2, zz = z * z2;
    const float xy = x * y2, xz = x * z2, yz = y * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    const Vector4 right{(1.0f - yy - zz) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0.0f};
    const Vector4 up{(xy - wz) * scale.y, (1.0f - xx - zz) * scale.y, (yz + wx) * scale.y, 0.0f};
    const Vector4 forward{(xz + wy) * scale.z, (yz - wx) * scale.z, (1.0f - xx - yy) * scale.z, 0.0f};
    return Matrix4x4(right, up, forward, Vector4{position, 1.0f});
}

// Each axis is scaled to a width of 2 and then shifted to centre on 0. With left 0 and right 10, x
// is multiplied by 0.2 and moved by -1, so 0 maps to -1 and 10 to 1. Depth is negated because the
// camera looks down -z: z = -zNear gives -1 and z = -zFar gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        throw ArgumentError(fmt::format("Matrix4x4::Ortho needs distinct bounds, got l {} r {} b {} t {} n {} f {}",
                                        left, right, bottom, top, zNear, zFar));
    }
    return FromRows({2.0f / (right - left), 0.0f, 0.0f, -(right + left) / (right - left)},
                    {0.0f, 2.0f / (top - bottom), 0.0f, -(top + bottom) / (top - bottom)},
                    {0.0f, 0.0f, -2.0f / (zFar - zNear), -(zFar + zNear) / (zFar - zNear)},
                    {0.0f, 0.0f, 0.0f, 1.0f});
}

// The last row puts -z into w, so the later divide by w shrinks what is farther away. With near 1
// and far 3 the depth row is (0, 0, -2, -3): z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    if (aspect == 0.0f || zNear == zFar) {
        throw ArgumentError(fmt::format("Matrix4x4::Perspective needs a non-zero aspect and n != f, got aspect {} n {} f {}",
                                        aspect, zNear, zFar));
    }
    // The angle is the full vertical one in degrees, hence the half. At 90 degrees c is 1.
    const float c = 1.0f / std::tan(fovYDegrees * Deg2Rad * 0.5f);
    return FromRows({c / aspect, 0.0f, 0.0f, 0.0f},
                    {0.0f, c, 0.0f, 0.0f},
                    {0.0f, 0.0f, (zFar + zNear) / (zNear - zFar), 2.0f * zFar * zNear / (zNear - zFar)},
                    {0.0f, 0.0f, -1.0f, 0.0f});
}

Vector4 Matrix4x4::GetColumn(int column) const {
    // One Index call both validates the column and yields its first offset; the other three
    // entries follow directly.
    const int i = Index(0, column);
    return {m_[i], m_[i + 1], m_[i + 2], m_[i + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // A row starts at offset `row` and steps by 4, one column at a time.
    const int i = Index(row, 0);
    return {m_[i], m_[i + 4], m_[i + 8], m_[i + 12]};
}

void Matrix4x4::SetColumn(int column, Vector4 value) {
    const int i = Index(0, column);
    m_[i] = value.x;
    m_[i + 1] = value.y;
    m_[i + 2] = value.z;
    m_[i + 3] = value.w;
}

void Matrix4x4::SetRow(int row, Vector4 value) {
    const int i = Index(row, 0);
    m_[i] = value.x;
    m_[i + 4] = value.y;
    m_[i + 8] = value.z;
    m_[i + 12] = value.w;
}

namespace {

// The cofactors of a column-major 4x4 matrix, in double: inverse = cofactors^T / determinant.
struct Adjugate {
    double inv[16];
    double determinant;
};

// Each entry of inv is a signed 3x3 minor, already placed so that Inverse only has to scale it,
// with no transpose afterwards. For a diagonal of 2, 3, 4, 1, inv[0] is 3 * 4 * 1 = 12 and the
// determinant is 2 * 12 = 24, so the inverse starts with 12 / 24 = 0.5.
Adjugate ComputeAdjugate(const std::array<float, 16>& f) {
    double m[16];
    // Widening before the products keeps the rounding of the many sums and differences well below
    // float precision.
    for (int i = 0; i < 16; ++i) m[i] = f[i];
    Adjugate a{};
    double* inv = a.inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column, m[0] to m[3], reusing four cofactors that are already worked
    // out.
    a.determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    return a;
}

} // namespace

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
    const Adjugate a = ComputeAdjugate(m.m_);
    // The test is for exactly 0, so a tiny determinant still gives an inverse, with large entries.
    // Infinite or NaN determinants also end in the zero matrix, which keeps them out of the
    // reciprocal below.
    if (a.determinant == 0.0 || !std::isfinite(a.determinant)) return Zero();
    Matrix4x4 result;
    const double scale = 1.0 / a.determinant;
    for (int i = 0; i < 16; ++i) result.m_[i] = static_cast<float>(a.inv[i] * scale);
    return result;
}

float Matrix4x4::Determinant() const { return static_cast<float>(ComputeAdjugate(m_).determinant); }

// For an affine matrix w stays 1 and the divide changes nothing. The point must not land on w = 0,
// which under Perspective is the plane z = 0 through the camera.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 p = *this * Vector4{point, 1.0f};
    return Vector3{p.x, p.y, p.z} / p.w;
}

// Blends entries, not rotations, so the result between two rotations is generally not a rotation.
// Halfway from identity to 180 degrees about z, the x and y axes both shrink to 0.
Matrix4x4 Matrix4x4::Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
    t = Clamp01(t);
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.m_[i] = a.m_[i] + (b.m_[i] - a.m_[i]) * t;
    return result;
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN difference counts as unequal; a plain > would let
        // NaN pass.
        if (!(Abs(a.m_[i] - b.m_[i]) <= tolerance)) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    out << '[';
    for (int r = 0; r < 4; ++r) {
        // GetRow makes the text read row by row although storage runs by column.
        const Vector4 row = m.GetRow(r);
        out << (r == 0 ? "" : ", ") << fmt::format("({}, {}, {}, {})", row.x, row.y, row.z, row.w);
    }
    return out << ']';
}

} // namespace engine
