/*
 * Pins down the numeric behaviour of the engine's math helpers, mostly with exact comparisons, so
 * that a change in rounding or evaluation order shows up as a failure. The groups cover tolerance
 * comparison, interpolation, wrapping, rounding and saturating conversion to integers. Tables run
 * one input through several related functions, while Shares chains Lerp and CeilToInt to expose
 * single-precision effects that a lone call would hide.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace engine;

namespace {
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
} // namespace

TEST(Math, Constants) {
    // This is the smallest positive denormal float, so halving it rounds to zero. The checks
    // depend on denormals not being flushed to zero.
    EXPECT_EQ(Epsilon, 1.40129846e-45f);
    EXPECT_GT(Epsilon, 0.0f);
    EXPECT_EQ(Epsilon / 2.0f, 0.0f);
    EXPECT_EQ(MostNegative, -3.40282347e38f);
    EXPECT_EQ(NegativeInfinity, -Infinity);
    EXPECT_LT(NegativeInfinity, MostNegative);
    EXPECT_FLOAT_EQ(90.0f * Deg2Rad, Pi / 2.0f);
    EXPECT_FLOAT_EQ(Pi * Rad2Deg, 180.0f);
}

TEST(Math, ApproximatelyIsRelativeWithADenormalFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The large values bracket the relative tolerance: a difference of 5e-7 passes and 2e-6 fails.
    // Next to zero the fixed floor decides, and 1e-40 is already about 71,000 times Epsilon, far
    // above it.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000001f, true},          // one ulp
        {1.0f, 1.00001f, false},           // 1e-5 relative
        {1e10f, 1.0000005e10f, true},      // relative, not absolute
        {1e10f, 1.000002e10f, false},
        {-3.0f, -3.0000002f, true},
        {-3.0f, 3.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {0.0f, Epsilon, true},
        {0.0f, 7.0f * Epsilon, true},
        {0.0f, 8.0f * Epsilon, false},     // the floor is strict
        {0.0f, 1e-40f, false},
        {0.0f, 1e-7f, false},
        {NaN, NaN, false},
        {1.0f, NaN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

// An amount split into n shares through cumulative values c(k) = ceil(Lerp(0, amount, k / n)) in
// single precision, share k being c(k) - c(k - 1).
static std::vector<int> Shares(int amount, int n) {
    std::vector<int> shares;
    int previous = 0;
    for (int k = 1; k <= n; ++k) {
        // For 7 in 3 shares the interpolated values are about 2.33, 4.67 and 7, the ceilings 3, 5
        // and 7, and the shares 3, 2 and 2. The differences telescope, so the shares add up to the
        // last cumulative value.
        const int cumulative = CeilToInt(Lerp(0.0f, static_cast<float>(amount), static_cast<float>(k) / static_cast<float>(n)));
        shares.push_back(cumulative - previous);
        previous = cumulative;
    }
    return shares;
}

TEST(Math, LerpIsSinglePrecisionInTheStatedForm) {
    // The 6 followed by 4 comes from float rounding: 3/20 is stored slightly above 0.15, times 100
    // it rounds to just over 15, and the ceiling is 16 instead of 15. Double precision would give
    // different shares.
    EXPECT_EQ(Shares(100, 20), (std::vector<int>{5, 5, 6, 4, 5, 6, 4, 5, 5, 5, 5, 6, 4, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(Shares(7, 3), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(Shares(5, 20), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    // a + (b - a) * t, not a * (1 - t) + b * t: the end value is b only up to rounding.
    EXPECT_EQ(Lerp(0.7f, 0.1f, 1.0f), 0.100000024f);
    // The result is one float above 1.9f, so code must not expect Lerp at t = 1 to equal the end
    // value exactly.
    EXPECT_EQ(Lerp(-0.3f, 1.9f, 1.0f), 1.9000001f);
}

TEST(Math, LerpClampsAndInverseLerp) {
    EXPECT_EQ(Lerp(2.0f, 10.0f, -1.0f), 2.0f);
    EXPECT_EQ(Lerp(2.0f, 10.0f, 0.25f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 10.0f, 1.5f), 14.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 10.0f, -0.5f), -2.0f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // With reversed ends both differences change sign, -5 / -10, and the fraction stays 0.5.
    EXPECT_EQ(InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 5.0f), 0.0f);
    // Equal ends would mean 0 / 0; the defined answer is 0, not NaN.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp01(0.5f), 0.5f);
}

TEST(Math, SignRepeatRemainderMoveTowards) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive, so Sign does not return 0 for it.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(2.0f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);

    EXPECT_EQ(Repeat(7.0f, 3.0f), 1.0f);
    // Repeat wraps a negative value up into the range, -1 + 3 = 2, where Remainder below keeps it
    // negative.
    EXPECT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Remainder(7.5f, 2.0f), 1.5f);
    EXPECT_EQ(Remainder(-1.0f, 3.0f), -1.0f); // sign of the dividend
    EXPECT_EQ(PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(PingPong(4.5f, 2.0f), 0.5f);
    // The wave has period 4 here, so -0.5 wraps to 3.5, which lies 1.5 past the peak at 2 and
    // gives 0.5.
    EXPECT_EQ(PingPong(-0.5f, 2.0f), 0.5f);

    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // The step of 3 is larger than the distance, so the result stops at the target instead of
    // overshooting.
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
}

TEST(Math, RoundingTable) {
    struct Case {
        float value;
        int32_t round, floor, ceil, truncate;
    };
    // Columns are round, floor, ceil and truncate. Rounding sends ties to the even neighbour, so
    // 1.5 and 2.5 both give 2. Values outside the int32 range saturate and NaN becomes 0, where a
    // plain cast would be undefined behaviour.
    const std::vector<Case> cases = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 2, 1, 2, 1},
        {2.5f, 2, 2, 3, 2},
        {3.5f, 4, 3, 4, 3},
        {-0.5f, 0, -1, 0, 0},
        {-1.5f, -2, -2, -1, -1},
        {-2.5f, -2, -3, -2, -2},
        {2.4999998f, 2, 2, 3, 2},
        {2.5000002f, 3, 2, 3, 2},
        {-7.0f, -7, -7, -7, -7},
        {0.0f, 0, 0, 0, 0},
        {8388609.0f, 8388609, 8388609, 8388609, 8388609}, // above 2^23 every float is whole
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520}, // largest float below 2^31
        {2147483648.0f, IntMax, IntMax, IntMax, IntMax},
        {-2147483648.0f, IntMin, IntMin, IntMin, IntMin},
        {1e20f, IntMax, IntMax, IntMax, IntMax},
        {-1e20f, IntMin, IntMin, IntMin, IntMin},
        {Infinity, IntMax, IntMax, IntMax, IntMax},
        {NegativeInfinity, IntMin, IntMin, IntMin, IntMin},
        {NaN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(TruncateToInt(c.value), c.truncate) << c.value;
    }
    EXPECT_EQ(RoundHalfEven(4.5f), 4.0f);
    EXPECT_EQ(RoundHalfEven(-3.5f), -4.0f);
    // Adding 0.5 and taking the floor would fail here: the sum rounds up to 1.0 in single
    // precision and gives 1.
    EXPECT_EQ(RoundHalfEven(0.49999997f), 0.0f);
    EXPECT_TRUE(std::isnan(RoundHalfEven(NaN)));
}

TEST(Math, WideConversionsSaturate) {
    // This value truncates into range, while the next one is truly out of range and saturates;
    // both end at IntMax.
    EXPECT_EQ(DoubleToInt(2147483647.9), IntMax);
    EXPECT_EQ(DoubleToInt(2147483648.0), IntMax);
    EXPECT_EQ(DoubleToInt(-2147483648.9), IntMin);
    EXPECT_EQ(DoubleToInt(-2147483649.0), IntMin);
    EXPECT_EQ(DoubleToInt(-12.9), -12);
    EXPECT_EQ(DoubleToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(DoubleToInt64(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(DoubleToInt64(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(DoubleToInt64(9007199254740993.0), 9007199254740992); // the double itself is 2^53
    EXPECT_EQ(DoubleToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    // The nearest float is exactly 2^63, one more than int64 can hold, so it saturates. Its
    // negative is exactly the int64 minimum.
    EXPECT_EQ(FloatToInt64(9.2233720e18f), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(FloatToInt64(-9.2233720e18f), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(FloatToInt64(-Infinity), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(FloatToInt64(3e9f), 3000000000);
}

TEST(Math, WideIntegersClampToTheIntRange) {
    // The braces widen to 64 bits before the arithmetic; in 32 bits the addition itself would
    // overflow.
    EXPECT_EQ(ClampToInt32(int64_t{IntMax} + 1), IntMax);
    EXPECT_EQ(ClampToInt32(int64_t{IntMin} - 1), IntMin);
    EXPECT_EQ(ClampToInt32(int64_t{IntMax} * IntMax), IntMax);
    EXPECT_EQ(ClampToInt32(int64_t{IntMin} * IntMax), IntMin);
    EXPECT_EQ(ClampToInt32(IntMax), IntMax);
    EXPECT_EQ(ClampToInt32(IntMin), IntMin);
    EXPECT_EQ(ClampToInt32(-7), -7);
}
