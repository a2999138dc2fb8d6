/*
 * Holds the Vector2 operations that need branches, square roots or error reports: checked
 * indexing, angles in degrees, limited steps and length limits, and text output.
 */
#include "engine/core/Vector2.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector2::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    throw ArgumentError(fmt::format("Vector2 index {} is out of range 0..1", index));
}

float& Vector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw ArgumentError(fmt::format("Vector2 index {} is out of range 0..1", index));
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.SquaredLength() * to.SquaredLength());
    // Vectors too short to have a usable direction give 0 instead of a division by zero.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // Counter-clockwise is positive: (1, 0) to (0, 1) gives 90, the reverse -90. Opposite vectors
    // with a zero cross give +180.
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Length();
    // The zero test matters for a negative maxDistance, which otherwise steps away from the
    // target.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (maxLength <= 0.0f) return Zero();
    const float squared = v.SquaredLength();
    // Comparing squares leaves the root to vectors that need shortening: (3, 4) limited to 2 is
    // scaled by 2 / 5 to (1.2, 1.6).
    if (squared <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(squared));
}

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << fmt::format("({}, {})", v.x, v.y); }

} // namespace engine
