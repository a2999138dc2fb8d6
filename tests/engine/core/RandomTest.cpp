/*
 * Checks two seeded generators against fixed sequences, so that a given seed keeps producing the
 * same numbers. SubtractiveRandom is tested through raw values, bounded draws and fractions that
 * must all come from the same underlying sample. RandomGenerator is tested through its four-word
 * state, which can be read, saved and restored, and which some tests set by hand to force a chosen
 * draw. Statistical loops use fixed seeds, so their outcome is repeatable.
 */
#include "engine/core/Errors.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace engine;

namespace {
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
} // namespace

// ---- The subtractive generator ----

TEST(SubtractiveRandom, GoldenRawValues) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> values;
    };
    // IntMin has no positive int32 counterpart and so needs care in seeding. Its first two draws
    // equal those of seed 0 and the third differs, which is why three values are compared.
    const std::vector<Case> cases = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {42, {1434747710, 302596119, 269548474}},
        {2000000000, {224431583, 2141996799, 1553033465}}, // the seeding wraps around
        {IntMin, {1559595546, 1755192844, 1649316172}},
    };
    for (const Case& c : cases) {
        SubtractiveRandom random(c.seed);
        std::vector<int32_t> values;
        for (size_t i = 0; i < c.values.size(); ++i) values.push_back(random.Next());
        EXPECT_EQ(values, c.values) << "seed " << c.seed;
    }
}

TEST(SubtractiveRandom, GoldenDrawsBelowTen) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> values;
    };
    const std::vector<Case> cases = {
        {0, {7, 8, 7, 5, 2, 5, 9, 4}},
        {1, {2, 1, 4, 7, 6, 4, 3, 9}},
        {42, {6, 1, 1, 5, 1, 2, 7, 5}},
    };
    for (const Case& c : cases) {
        SubtractiveRandom random(c.seed);
        std::vector<int32_t> values;
        // A bounded draw is the integer part of sample times bound: for seed 0 the first raw value
        // is about 0.726 of IntMax, giving 7.
        for (int i = 0; i < 8; ++i) values.push_back(random.Next(10));
        EXPECT_EQ(values, c.values) << "seed " << c.seed;
    }
    // Next(min, max) offsets the same integer part; NextDouble is the sample itself.
    SubtractiveRandom a(42), b(42), c(42);
    // The three generators share a seed and must stay in step, so each of these calls has to
    // consume the same amount of the sequence.
    for (int i = 0; i < 8; ++i) {
        const int32_t below = a.Next(10);
        EXPECT_EQ(b.Next(-5, 5), below - 5);
        EXPECT_EQ(static_cast<int32_t>(c.NextDouble() * 10.0), below);
    }
}

TEST(SubtractiveRandom, SampleIsTheRawValueOverIntMax) {
    SubtractiveRandom raw(5), sample(5);
    for (int i = 0; i < 100; ++i) {
        const int32_t r = raw.Next();
        const double d = sample.NextDouble();
        // Compared exactly, so the scaling must be a multiplication by the reciprocal; a division
        // could differ in the last bit.
        EXPECT_EQ(d, r * (1.0 / 2147483647.0));
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

TEST(SubtractiveRandom, RangesAndErrors) {
    SubtractiveRandom random(9);
    EXPECT_THROW(random.Next(-1), ArgumentError);
    EXPECT_THROW(random.Next(3, 2), ArgumentError);
    // An empty range is allowed and returns its lower bound; a negative bound or reversed range
    // throws.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, too large for int32, so it has to be computed in
        // a wider type.
        const int32_t full = random.Next(IntMin, IntMax);
        EXPECT_LT(full, IntMax);
        const int32_t small = random.Next(-3, 2);
        EXPECT_GE(small, -3);
        EXPECT_LT(small, 2);
    }
    // A value type: a copy continues the same sequence independently.
    SubtractiveRandom copy = random;
    EXPECT_EQ(copy.Next(), random.Next());
    EXPECT_EQ(SubtractiveRandom().Next(), SubtractiveRandom(0).Next());
}

// ---- The shared generator ----

TEST(RandomGenerator, SeedingIsFixed) {
    // splitmix64 of 0 is 0xE220A8397B1DCDAF, then 0x6E789E6AA1B965F4; low words first.
    RandomGenerator random(uint64_t{0});
    EXPECT_EQ(random.GetState().words, (std::array<uint32_t, 4>{0x7B1DCDAFu, 0xE220A839u, 0xA1B965F4u, 0x6E789E6Au}));
    std::vector<uint32_t> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(random.NextUInt32());
    EXPECT_EQ(draws, (std::vector<uint32_t>{4221392575u, 471550101u, 1994856487u, 3703984991u}));

    RandomGenerator a(42), b(uint64_t{42});
    EXPECT_EQ(a.GetState(), b.GetState());
    // A negative int seed is taken as its unsigned 32-bit pattern, so -1 equals 4294967295 and is
    // not sign-extended to 64 bits.
    RandomGenerator c(-1), d(uint64_t{4294967295u});
    EXPECT_EQ(c.GetState(), d.GetState());
    a.Seed(43);
    EXPECT_NE(a.GetState(), b.GetState());
}

TEST(RandomGenerator, StateRestoreRepeatsTheSequence) {
    RandomGenerator random(2024);
    // One draw first, so that the saved state is not simply the freshly seeded one.
    random.Value();
    const RandomGenerator::State saved = random.GetState();
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(random.Range(-5.0f, 5.0f));
    const int32_t nextInt = random.Range(0, 1000);
    random.SetState(saved);
    std::vector<float> again;
    for (int i = 0; i < 20; ++i) again.push_back(random.Range(-5.0f, 5.0f));
    EXPECT_EQ(first, again);
    // Matching here as well shows that the restored generator is at the same position after the
    // twenty floats.
    EXPECT_EQ(random.Range(0, 1000), nextInt);
    EXPECT_THROW(random.SetState(RandomGenerator::State{}), ArgumentError);
}

TEST(RandomGenerator, ValueIncludesBothEnds) {
    // Force the next raw draw: with words {0, s, 0, w3} it is w3 ^ (w3 >> 19).
    RandomGenerator random;
    // 0xFFFFE000 shifted right by 19 is 0x1FFF, which fills exactly the 13 low bits that were
    // clear.
    random.SetState({{0u, 1u, 0u, 0xFFFFE000u}}); // next draw 0xFFFFFFFF
    EXPECT_EQ(random.Value(), 1.0f);
    // The 1 plays no part in this draw; it keeps the four words from all being zero.
    random.SetState({{0u, 1u, 0u, 0u}}); // next draw 0
    EXPECT_EQ(random.Value(), 0.0f);
    random.SetState({{0u, 1u, 0u, 0xFFFFE000u}});
    EXPECT_EQ(random.Range(2.0f, 5.0f), 5.0f);
    random.SetState({{0u, 1u, 0u, 0xFFFFE000u}});
    // The draw maps from the first bound towards the second, so the highest draw gives 2 here and
    // a draw of 0 gives 5 below.
    EXPECT_EQ(random.Range(5.0f, 2.0f), 2.0f); // bounds in either order
    random.SetState({{0u, 1u, 0u, 0u}});
    EXPECT_EQ(random.Range(5.0f, 2.0f), 5.0f);

    random.Seed(11);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(3.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(RandomGenerator, IntRangeIsHalfOpenAndEmptyRangesDoNotDraw) {
    RandomGenerator random(5);
    const RandomGenerator::State before = random.GetState();
    EXPECT_EQ(random.Range(7, 7), 7);
    // Unlike the float version, a reversed int range is not swapped: it counts as empty and
    // returns the first argument.
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.GetState(), before);

    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = random.Range(6, 10);
        ASSERT_GE(v, 6);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // With 2000 draws over four values, a missing one would point to a biased or wrongly bounded
    // range.
    EXPECT_EQ(seen, (std::set<int32_t>{6, 7, 8, 9}));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(random.Range(-4, -3), -4);
        EXPECT_LT(random.Range(IntMin, IntMax), IntMax);
    }
}

TEST(RandomGenerator, GeometricDraws) {
    RandomGenerator random(99);
    Vector3 sum;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_LE(random.InsideUnitCircle().SquaredLength(), 1.0f);
        EXPECT_LE(random.InsideUnitSphere().SquaredLength(), 1.0f);
        const Vector3 direction = random.OnUnitSphere();
        EXPECT_NEAR(direction.Length(), 1.0f, 1e-6f);
        sum += direction;
        const Quaternion q = random.RotationUniform();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
    // The mean of 4000 independent unit vectors typically has a length near 1 / sqrt(4000), about
    // 0.016, so 0.05 leaves roughly threefold room.
    EXPECT_LT((sum / 4000.0f).Length(), 0.05f); // no preferred direction
}
