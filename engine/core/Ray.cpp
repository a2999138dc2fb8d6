/*
 * Prints a ray's origin and direction through Vector3's own stream operator.
 */
#include "engine/core/Ray.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Ray& r) {
    return out << "Origin: " << r.origin << ", Dir: " << r.direction;
}

} // namespace engine
