/*
 * Prints a box as centre and half size, not full size.
 */
#include "engine/core/Bounds.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Center: " << b.center << ", Extents: " << b.extents;
}

} // namespace engine
