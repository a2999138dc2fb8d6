/*
 * Intersects a ray with a plane by dividing the origin's signed distance by the direction's
 * component along the normal, and prints planes.
 */
#include "engine/core/Plane.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // An origin 5 above the plane looking straight down has along -1, so enter is -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& out, const Plane& p) {
    return out << "(normal: " << p.normal << fmt::format(", distance: {})", p.distance);
}

} // namespace engine
