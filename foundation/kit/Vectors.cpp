/*
 * Draws random numbers from ranges held in vectors and does small vector conversions. The
 * RandomBetween overloads without a generator use the shared one; the others advance only the
 * generator passed in, so a caller can keep its own repeatable sequence.
 */
#include "foundation/kit/Vectors.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SubtractiveRandom.h"

#include <cmath>

namespace Orvane::Kit {

float Vectors::Interpolate(engine::Vector2 vector2, float t) { return engine::Lerp(vector2.x, vector2.y, t); }

float Vectors::RandomBetween(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }

float Vectors::RandomBetween(engine::Vector2 range, engine::SubtractiveRandom& generator) {
    // The span in float, the product and sum in double, as the range's owners expect.
    const float span = range.y - range.x;
    // For the range (2, 6), a draw of 0.25 gives 2 + 4 * 0.25 = 3. The narrowing to float can
    // round a draw just below 1 up to y itself.
    return static_cast<float>(range.x + span * generator.NextDouble());
}

int32_t Vectors::RandomBetween(engine::Vector2Int range) { return engine::Random::Range(range.x, range.y); }

float Vectors::RandomBetween(engine::Vector2Int range, engine::SubtractiveRandom& generator) {
    // The range (2, 5) yields 2, 3 or 4.
    return static_cast<float>(generator.Next(range.x, range.y));
}

engine::Vector3 Vectors::Abs(engine::Vector3 vector) {
    return {std::fabs(vector.x), std::fabs(vector.y), std::fabs(vector.z)};
}

engine::Vector2 Vectors::ToVector2(engine::Vector3 vector) { return {vector.x, vector.z}; }

} // namespace Orvane::Kit
