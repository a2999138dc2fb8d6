/*
 * Fills a table of 55 words from a seed, then draws numbers by subtracting one table entry from
 * another and writing the result back. Both ranged draws scale Sample(), which itself takes one
 * raw Next(), so each call that does not throw advances the sequence by one, even for an empty
 * range.
 */
#include "engine/core/SubtractiveRandom.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>
#include <limits>

namespace engine {
namespace {

constexpr int32_t MaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t MinInt = std::numeric_limits<int32_t>::min();

// a - b in 32-bit two's complement: the exact difference, wrapped (well defined since C++20).
constexpr int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) - static_cast<int64_t>(b)));
}

} // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // Negating -2147483648 would overflow, so it maps to 2147483647. Seeds 5 and -5 give the same
    // sequence.
    const int32_t a = seed == MinInt ? MaxInt : (seed < 0 ? -seed : seed);
    int32_t mj = WrappingSub(161803398, a);
    state_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 reaches each slot 1..54 once: 21, 42, 8, ...
        // Slot 0 is never used.
        const int ii = (21 * i) % 55;
        state_[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += MaxInt;
        mj = state_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // Updates in place: from i = 25 on, the second operand was already changed in this
            // pass, so the loop order shapes the result.
            int32_t value = WrappingSub(state_[i], state_[1 + (i + 30) % 55]);
            if (value < 0) value += MaxInt;
            state_[i] = value;
        }
    }
    next_ = 0;
    nextp_ = 21;
}

int32_t SubtractiveRandom::Next() {
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    int32_t r = WrappingSub(state_[next_], state_[nextp_]);
    // Keeps the sample below 1, and with it the ranged draws below their upper bound.
    if (r == MaxInt) r = MaxInt - 1;
    if (r < 0) r += MaxInt;
    state_[next_] = r;
    return r;
}

int32_t SubtractiveRandom::Next(int32_t maxExclusive) {
    if (maxExclusive < 0) {
        throw ArgumentError(fmt::format("SubtractiveRandom.Next: maxExclusive {} must not be negative", maxExclusive));
    }
    return static_cast<int32_t>(Sample() * maxExclusive);
}

int32_t SubtractiveRandom::Next(int32_t min, int32_t max) {
    if (min > max) {
        throw ArgumentError(fmt::format("SubtractiveRandom.Next: min {} is greater than max {}", min, max));
    }
    // max - min can reach 4294967295, too large for int32_t, hence the double span and the 64-bit
    // offset.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Sample() * span));
}

double SubtractiveRandom::NextDouble() { return Sample(); }

} // namespace engine
