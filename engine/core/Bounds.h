#pragma once

#include "engine/core/Vector3.h"

#include <iosfwd>

namespace engine {

// An axis-aligned box: a centre and the half size along each axis. The default value has zero
// centre and zero size (a point at the origin); enclosing other things starts from there, so a
// caller that wants "the first thing's box" starts from that box. == is exact.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds MinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    // Grows the box (never shrinks it) to enclose a point or another box.
    constexpr void Encapsulate(Vector3 point) { *this = MinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other) {
        *this = MinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }

    // Overlap on every axis; boxes that only touch count as intersecting.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
        return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
               aMin.z <= bMax.z && aMax.z >= bMin.z;
    }
    // The faces count as inside.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 min = Min(), max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

// "Center: (..), Extents: (..)"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, const Bounds& b);

} // namespace engine
