#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

#include <iosfwd>

namespace engine {

// A plane as a unit normal and a distance: the points p with Dot(normal, p) + distance == 0.
// The normal's side is the positive one. The constructors normalise the normal.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}
    // Through `point`, facing `normal_`.
    Plane(Vector3 normal_, Vector3 point)
        : normal(normal_.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    // Through three points; the normal is Cross(b - a, c - a), normalised.
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    // Signed: positive on the normal's side.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // Where the ray meets the plane: `enter` is the signed distance along the ray (negative when
    // the plane lies behind the origin) and the result is true when it is positive. A ray parallel
    // to the plane gives false with enter 0.
    bool Raycast(const Ray& ray, float& enter) const;

    friend constexpr bool operator==(const Plane& a, const Plane& b) = default;
};

// "(normal: (..), distance: d)"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, const Plane& p);

} // namespace engine
