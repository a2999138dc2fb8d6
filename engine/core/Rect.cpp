/*
 * Prints a rectangle as its corner and size, each value labelled.
 */
#include "engine/core/Rect.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Rect r) {
    return out << fmt::format("(x: {}, y: {}, width: {}, height: {})", r.x, r.y, r.width, r.height);
}

} // namespace engine
