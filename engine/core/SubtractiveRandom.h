#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A seeded subtractive generator (Knuth's lagged-subtractive form with 55 words, lags 55 and 24)
// for sequences that must follow from a seed alone: list picks with a seed, board fills,
// shuffles. Separate from the shared RandomGenerator; a value type, so copying forks it.
//
// The exact form, in 32-bit signed arithmetic with two's-complement wrap (computed in 64 bits
// and wrapped; never through signed overflow):
// - Seeding with s: a = 2147483647 when s is -2147483648, else |s|; mj = 161803398 - a;
//   state[55] = mj; mk = 1; for i = 1..54: ii = (21 i) mod 55, state[ii] = mk,
//   mk = mj - mk (+ 2147483647 when negative), mj = state[ii]. Then four passes of: for
//   i = 1..55, state[i] -= state[1 + (i + 30) mod 55] (+ 2147483647 when negative).
//   next = 0, nextp = 21.
// - A raw draw: next and nextp each advance by one, wrapping from 56 to 1;
//   r = state[next] - state[nextp]; 2147483647 becomes 2147483646; a negative r gets
//   + 2147483647; state[next] = r. So r is in [0, 2147483646].
// - The sample is r * (1.0 / 2147483647) in double, in [0, 1).
class SubtractiveRandom {
public:
    // Seeded with 0.
    SubtractiveRandom() : SubtractiveRandom(0) {}
    explicit SubtractiveRandom(int32_t seed);

    // The raw draw r, in [0, 2147483646].
    int32_t Next();
    // In [0, maxExclusive): the integer part of sample * maxExclusive, in double. 0 for 0.
    // Throws ArgumentError when maxExclusive is negative.
    int32_t Next(int32_t maxExclusive);
    // In [min, max): min + the integer part of sample * (max - min), in double; min when they
    // are equal. Throws ArgumentError when min > max. One draw in every case.
    int32_t Next(int32_t min, int32_t max);
    // The sample, in [0, 1).
    double NextDouble();

    friend bool operator==(const SubtractiveRandom& a, const SubtractiveRandom& b) = default;

private:
    double Sample() { return Next() * (1.0 / 2147483647.0); }

    std::array<int32_t, 56> state_{};
    int next_ = 0;
    int nextp_ = 21;
};

} // namespace engine
