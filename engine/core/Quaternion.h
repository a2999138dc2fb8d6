#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector3.h"

#include <iosfwd>

namespace engine {

// A rotation, as a unit quaternion (x, y, z, w).
//
// Conventions of the whole engine, fixed here once:
// - Axes: x right, y up, z forward; the frame is left-handed: Cross(Right, Up) = Forward.
// - A positive angle about an axis turns the way that takes Forward (0, 0, 1) to Right
//   (1, 0, 0) about Up; likewise Up to Forward about Right, and Right to Up about Forward.
// - Euler angles (x, y, z) are degrees and compose as
//       Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward),
//   that is: roll about z first, then pitch about x, then yaw about y, all about fixed axes.
//   EulerAngles() reads them back with each angle in [0, 360).
// - a * b is the rotation b followed by a: (a * b) * v == a * (b * v). Turning a rotation
//   `start` by Euler angles in world space is therefore Euler(angles) * start.
//
// The default value is the identity. Rotations assume unit length; Normalized() restores it
// after long chains of products.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // From Euler angles in degrees, composed as described above.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A turn of `degrees` about `axis` (any length); the identity for a (nearly) zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation that turns Forward onto `forward` and Up as near `up` as it can go.
    // A (nearly) zero forward gives the identity; an up parallel to forward gives the shortest
    // turn from Forward to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest turn taking the direction of `from` onto that of `to`; the identity when either
    // is (nearly) zero. Opposite directions give a half turn about an axis perpendicular to from.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Euler angles in degrees, each in [0, 360). Pitch x is read in [-90, 90] before wrapping
    // (so x is in [0, 90] or [270, 360)). At +-90 (within about 0.0006 degrees) yaw and roll turn
    // about the same axis: z reads as 0 and y carries the whole turn.
    Vector3 EulerAngles() const;
    // The turn as an angle in degrees [0, 360] about a unit axis; the identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Unit length; a (nearly) zero quaternion becomes the identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // The opposite rotation (the conjugate over the squared length); the identity for zero.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees [0, 180] of the turn from a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component-wise interpolation along the shorter arc, t clamped: cheaper than
    // Slerp, with a non-uniform speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // from turned toward to by at most maxDegrees (reaching it when the angle is smaller).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // The same rotation within float noise: every component approximately equal, for q or -q.
    static bool Approximately(Quaternion a, Quaternion b);
    // The same rotation within an absolute tolerance per component, for q or -q.
    static bool Approximately(Quaternion a, Quaternion b, float tolerance);

    // Exact component equality: q and -q are the same rotation but not ==.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;

    // Product: b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // v rotated by q.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + w t + u x t with u = (x, y, z) and t = 2 u x v.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
};

// "(x, y, z, w)" with each float in its shortest exact form; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Quaternion q);

} // namespace engine
