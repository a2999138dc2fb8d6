#pragma once

#include "engine/core/Vector3.h"

#include <iosfwd>

namespace engine {

// A half line from an origin along a unit direction. The constructor normalises the direction
// (a zero direction stays zero); assign a unit vector when setting the field directly.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    // The point `distance` units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    friend constexpr bool operator==(const Ray& a, const Ray& b) = default;
};

// "Origin: (..), Dir: (..)"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, const Ray& r);

} // namespace engine
