#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {

// The engine's shared random generator (one per engine; this class is the generator itself).
//
// The algorithm is fixed so that a seed gives the same run on every build and platform:
// - xorshift128 (Marsaglia, shifts 11, 8, 19) over four 32-bit words;
// - seeding expands the 64-bit seed with splitmix64: two outputs, low word first, fill the
//   four state words (an all-zero result, which xorshift cannot leave, becomes a fixed word);
// - every derived draw is integer arithmetic plus IEEE float operations and square roots, no
//   library trigonometry, so the results are bit-exact across builds.
// A generator is a value type: copying it forks the sequence.
class RandomGenerator {
public:
    // The complete state, for saving and restoring a sequence (a list shuffle with its own seed
    // must leave the shared sequence where it was).
    struct State {
        std::array<uint32_t, 4> words{};
        friend bool operator==(const State& a, const State& b) = default;
    };

    // Seeded with 0.
    RandomGenerator() { Seed(uint64_t{0}); }
    explicit RandomGenerator(uint64_t seed) { Seed(seed); }
    explicit RandomGenerator(int32_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    // The 32 bits of the seed as an unsigned number: Seed(int32_t{5}) equals Seed(uint64_t{5}),
    // and -1 seeds like 4294967295.
    void Seed(int32_t seed) { Seed(uint64_t{static_cast<uint32_t>(seed)}); }

    State GetState() const { return state_; }
    // Throws ArgumentError for the all-zero state, which no generator can be in.
    void SetState(const State& state);

    // The next raw 32 bits.
    uint32_t NextUInt32() {
        uint32_t t = state_.words[0] ^ (state_.words[0] << 11);
        state_.words[0] = state_.words[1];
        state_.words[1] = state_.words[2];
        state_.words[2] = state_.words[3];
        state_.words[3] = state_.words[3] ^ (state_.words[3] >> 19) ^ t ^ (t >> 8);
        return state_.words[3];
    }

    // Uniform in [0, 1], both ends included: the top 24 bits of one draw, k in [0, 2^24 - 1],
    // as k / (2^24 - 1), so 0 and 1 each come up once in 2^24 draws.
    float Value() { return static_cast<float>(NextUInt32() >> 8) / 16777215.0f; }

    // Uniform in [min, max), exactly (rejection, so the draw count may vary). min when
    // max <= min, without a draw.
    int32_t Range(int32_t min, int32_t max);
    // a + (b - a) * Value(): both ends included, the bounds in either order.
    float Range(float a, float b) { return a + (b - a) * Value(); }

    // Uniform inside (or on) the unit circle / ball, by rejection from the square / cube.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // A uniform direction: a point of the ball, away from its centre, normalised.
    Vector3 OnUnitSphere();
    // A uniform rotation: a point of the 4D ball, away from its centre, normalised.
    Quaternion RotationUniform();

private:
    State state_;
};

} // namespace engine
