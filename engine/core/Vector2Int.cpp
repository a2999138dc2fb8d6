/*
 * Measures integer vectors through double arithmetic and prints them.
 */
#include "engine/core/Vector2Int.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector2Int::Length() const {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
    // Widening a.x first makes the whole subtraction double: 2147483647 - (-1) gives 2147483648,
    // where int32 would overflow.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::ostream& operator<<(std::ostream& out, Vector2Int v) { return out << fmt::format("({}, {})", v.x, v.y); }

} // namespace engine
