/*
 * Expands seeds into generator state and shapes raw 32-bit draws into integers, points, directions
 * and rotations. Seed and SetState both keep the state from being all zero. The samplers retry
 * until a draw fits, so one call may advance the sequence by a varying amount.
 */
#include "engine/core/RandomGenerator.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    // Advances the caller's x through the reference, so the two calls in Seed give different
    // outputs.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    const uint64_t a = SplitMix64(seed);
    const uint64_t b = SplitMix64(seed);
    state_.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
    if (state_.words == std::array<uint32_t, 4>{}) state_.words[0] = 0x9E3779B9u;
}

void RandomGenerator::SetState(const State& state) {
    // Checked before the assignment, so a throw leaves the current sequence untouched.
    if (state.words == std::array<uint32_t, 4>{}) {
        throw ArgumentError("RandomGenerator state must not be all zero");
    }
    state_ = state;
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: uniform over the span, which may be up to 2^32 - 1.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // The high 32 bits of the product are the offset from min: with span 6, a draw of 2^31 gives
    // 3.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span, 4 for a span of 6. Rejecting low halves below it leaves each
        // offset the same number of draws. It is less than span, so the outer test skips the
        // costly modulo in most cases for small spans.
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextUInt32()) * span;
    }
    // Added in 64 bits because the offset alone can exceed the int32_t range.
    return static_cast<int32_t>(min + static_cast<int64_t>(product >> 32));
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        // Braces fix left-to-right evaluation, so x takes the first draw; parentheses would leave
        // the order to the compiler and break reproducible sequences.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SquaredLength() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SquaredLength() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float squared = p.SquaredLength();
        // The upper bound drops the cube's corners, towards which directions would otherwise
        // crowd; the lower one keeps the division away from zero.
        if (squared <= 1.0f && squared > 1e-4f) return p / std::sqrt(squared);
    }
}

Quaternion RandomGenerator::RotationUniform() {
    for (;;) {
        const Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float squared = Quaternion::Dot(q, q);
        // About 31% of tries (pi^2 / 32) land in the 4D ball, so expect roughly 13 raw draws per
        // rotation.
        if (squared <= 1.0f && squared > 1e-4f) {
            const float length = std::sqrt(squared);
            return {q.x / length, q.y / length, q.z / length, q.w / length};
        }
    }
}

} // namespace engine
