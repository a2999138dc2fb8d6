/*
 * Builds, interpolates and takes apart rotations held as quaternions. Input without a usable
 * direction or length falls back to the identity, so the divisions by a length stay away from
 * zero. Because q and -q are the same rotation, Angle and the interpolators first bring b to a's
 * side, and the Approximately pair tests both signs. Slerp and RotateTowards both end in
 * SlerpUnclamped, the first with a clamped t, the second with a fraction taken from Angle.
 * FromBasis and EulerAngles work in double and narrow to float at the end.
 */
#include "engine/core/Quaternion.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {
namespace {

// Angles in degrees wrapped into [0, 360); a value that rounds up to 360 reads as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0) wrapped += 360.0;
    // Narrowing can leave the range: -1e-9 wraps to 359.999999999, whose nearest float is 360.
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The quaternion of an orthonormal rotation matrix given by its columns (the images of Right,
// Up and Forward), by the largest-diagonal method.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch solves first for a component known to be large, and s is four times that
    // component, so the divisions below stay well conditioned. The identity has trace 3, giving s
    // = 4 and qw = 1. A half turn about Up has diagonal (-1, 1, -1) and trace -1, so the m11
    // branch runs with s = 4 and qy = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .Normalized();
}

bool ComponentsMatch(Quaternion a, Quaternion b, float tolerance) {
    return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance && Abs(a.z - b.z) <= tolerance &&
           Abs(a.w - b.w) <= tolerance;
}

bool ComponentsApproximately(Quaternion a, Quaternion b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z) &&
           Approximately(a.w, b.w);
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    // Without this exit a zero axis would give (0, 0, 0, cos(half)), which is not unit length.
    if (unit == Vector3::Zero()) return Identity();
    // Quaternions store half the turn: 90 degrees about Up gives half = 45 degrees and (0, 0.7071,
    // 0, 0.7071).
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // The operand order matters: Cross(Up, Forward) is Right in this frame, and swapping the two
    // would turn the result upside down about f.
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // f and r are unit and perpendicular, so their cross product is the exact up vector and needs
    // no normalising. It replaces the caller's up, which may lean towards f.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d approach zero, so the half-angle
    // form below would normalise little but rounding noise.
    if (d < -0.999999f) {
        // Half turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // When a lies along Right the first cross product vanishes; Up is then perpendicular to a
        // and gives a usable axis.
        if (axis.SquaredLength() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-angle form: (a x b, 1 + a.b) normalised is the turn by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    // Forward to Right: c = (0, 1, 0) and d = 0, so (0, 1, 0, 1) normalises to (0, 0.7071, 0,
    // 0.7071), a quarter turn about Up.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries, in double: m[r][c] of Euler(x, y, z) = Ry * Rx * Rz gives
    //   m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x, m10 = cos x sin z, m11 = cos x cos z.
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    // Dividing by the squared length lets a quaternion that has drifted from unit length still
    // read correctly. For a zero quaternion s = 0 leaves the identity matrix, so all angles read
    // 0.
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qy * qw);
    const double m10 = s * (qx * qy + qz * qw);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qx * qw);
    const double m20 = s * (qx * qz - qy * qw);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    // The square root makes this the non-negative cos x, which is what confines pitch to [-90,
    // 90].
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    double ex, ey, ez;
    // Yaw and roll come from pairs of entries that share the factor cos x, which cancels inside
    // atan2. As it nears zero both entries vanish and their ratio is noise.
    if (cosX > 1e-5) {
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Pitch at +-90: yaw and roll turn about the same axis; give it all to yaw.
        ex = m12 < 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With roll taken as 0, the first column of Ry * Rx is (cos y, 0, -sin y), which does not
        // depend on cos x.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * toDegrees), WrapDegrees(ey * toDegrees), WrapDegrees(ez * toDegrees)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Too short a vector part has no reliable axis, and dividing by it would magnify noise.
    if (sinHalf < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    // sinHalf is not negative, so atan2 gives a half angle in [0, 180] degrees. The sign of w is
    // kept: a w of -0.7071 reads as 270 degrees, not as 90 about the opposite axis.
    degrees = 2.0f * std::atan2(sinHalf, q.w) * Rad2Deg;
    axis = Vector3{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    // For a unit quaternion n is 1 and this is the plain conjugate; otherwise dividing by n keeps
    // q * Inverse(q) equal to the identity, up to rounding.
    const float n = Dot(q, q);
    if (n <= 0.0f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-5f) return Identity();
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // 4 atan2(|a - b|, |a + b|) with b on a's side of the 4D sphere: accurate for tiny angles,
    // where 2 acos(dot) loses everything.
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z, dw = a.w - sign * b.w;
    const double sx = a.x + sign * b.x, sy = a.y + sign * b.y, sz = a.z + sign * b.z, sw = a.w + sign * b.w;
    // For a half turn the dot product is 0 and both lengths are sqrt(2), so atan2 gives 45 degrees
    // and the result is 4 * 45 = 180.
    const double difference = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    const double sum = std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw);
    return static_cast<float>(4.0 * std::atan2(difference, sum) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but moves it to a's side, so the path never takes the long
        // way round.
        b = Negated(b);
        cosine = -cosine;
    }
    // This also keeps sinTheta, the divisor below, away from zero.
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the arc is a straight line to float precision.
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t)
            .Normalized();
    }
    const float theta = std::acos(Clamp(cosine, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Halfway across theta = 60 degrees
    // each is sin 30 / sin 60 = 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returning `to` itself avoids interpolation rounding on arrival, and the zero test protects
    // the division below even when maxDegrees is negative.
    if (angle <= 0.0f || angle <= maxDegrees) return to;
    // With 90 degrees between them and maxDegrees 30, t is 1/3. A negative maxDegrees gives a
    // negative t and turns away from `to`.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

bool Quaternion::Approximately(Quaternion a, Quaternion b) {
    return ComponentsApproximately(a, b) || ComponentsApproximately(a, Negated(b));
}

bool Quaternion::Approximately(Quaternion a, Quaternion b, float tolerance) {
    return ComponentsMatch(a, b, tolerance) || ComponentsMatch(a, Negated(b), tolerance);
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
}

} // namespace engine
