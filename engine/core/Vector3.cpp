/*
 * Implements the longer 3D vector operations: angles, projections and bounded steps toward a
 * target. They are pure functions of their arguments, and each one that divides by a length
 * handles the (nearly) zero case first. SignedAngle builds on Angle, ProjectOnPlane on Project,
 * and RotateTowards falls back to MoveTowards when a direction is missing.
 */
#include "engine/core/Vector3.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector3::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    }
    throw ArgumentError(fmt::format("Vector3 index {} is out of range 0..2", index));
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    }
    throw ArgumentError(fmt::format("Vector3 index {} is out of range 0..2", index));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SquaredLength() * to.SquaredLength());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN; hence
    // the clamp.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // An axis lying in the plane of both vectors gives a dot of 0, which counts as positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float squared = onNormal.SquaredLength();
    if (squared < 1e-15f) return Zero();
    // Dividing by the squared length spares normalizing onNormal: (2, 3, 0) onto (0, 2, 0) is 6 /
    // 4 = 1.5 times the normal, so (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    const float currentLength = current.Length();
    const float targetLength = target.Length();
    if (currentLength <= 1e-5f || targetLength <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float cosine = Clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = engine::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // The angle is never negative, so a negative maxRadians always goes on to the turn below.
    if (angle <= maxRadians) return to * length;

    // The unit vector perpendicular to `from` in the plane of the turn, toward `to`. For opposite
    // directions any perpendicular will do: take the one nearest Up (or Right when from is vertical).
    Vector3 side = to - from * cosine;
    if (side.SquaredLength() < 1e-12f) {
        const Vector3 helper = std::fabs(from.y) < 0.9f ? Up() : Right();
        side = helper - from * Dot(helper, from);
    }
    side = side.Normalized();
    // from and side are perpendicular unit vectors, so this walks the unit circle: Right toward Up
    // by 30 degrees gives (0.866, 0.5, 0).
    const Vector3 direction = from * std::cos(maxRadians) + side * std::sin(maxRadians);
    return direction.Normalized() * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Length();
    // The zero test matters for a negative maxDistance, which would otherwise divide by 0 here.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (maxLength <= 0.0f) return Zero();
    const float squared = v.SquaredLength();
    if (squared <= maxLength * maxLength) return v;
    // (3, 4, 0) with maxLength 2 has 25 > 4, so it is scaled by 2 / 5 to (1.2, 1.6, 0).
    return v * (maxLength / std::sqrt(squared));
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

} // namespace engine
