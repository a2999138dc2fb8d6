#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class SubtractiveRandom;
}

namespace Orvane::Kit {

// A Vector2 used as a (from, to) range, and two small conversions.
class Vectors {
public:
    // From vector2.x to vector2.y at t clamped to [0, 1].
    static float Interpolate(engine::Vector2 vector2, float t);

    // Shared generator: a float between x and y, both ends included.
    static float RandomBetween(engine::Vector2 range);
    // x + (y - x) * the generator's next double in [0, 1).
    static float RandomBetween(engine::Vector2 range, engine::SubtractiveRandom& generator);
    // Shared generator: an integer in [x, y); x, without a draw, when y <= x.
    static int32_t RandomBetween(engine::Vector2Int range);
    // The generator's next integer in [x, y), as a float; ArgumentError when x > y.
    static float RandomBetween(engine::Vector2Int range, engine::SubtractiveRandom& generator);

    // Component-wise absolute value.
    static engine::Vector3 Abs(engine::Vector3 vector);
    // The ground-plane pair (x, z); y is dropped.
    static engine::Vector2 ToVector2(engine::Vector3 vector);
};

} // namespace Orvane::Kit
