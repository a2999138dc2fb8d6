/*
 * Implements checked component access, the bounded step toward a target and text output for 4D
 * vectors.
 */
#include "engine/core/Vector4.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector4::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    }
    throw ArgumentError(fmt::format("Vector4 index {} is out of range 0..3", index));
}

// Returns a reference into the vector, so v[3] = 1 writes w.
float& Vector4::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    }
    throw ArgumentError(fmt::format("Vector4 index {} is out of range 0..3", index));
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistance) {
    const Vector4 delta = target - current;
    const float distance = delta.Length();
    // Returning target itself makes the arrival exact, free of rounding. The zero test keeps a
    // negative maxDistance from dividing by 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

std::ostream& operator<<(std::ostream& out, Vector4 v) {
    return out << fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
}

} // namespace engine
