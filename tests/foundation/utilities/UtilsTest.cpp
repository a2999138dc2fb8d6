/*
 * Checks the in-place shuffles of Utils against the engine's random generators. The unseeded calls
 * draw from the shared static generator, so the tests seed it first and compare its state or
 * replay the draws on a separate generator with the same seed. The seeded calls must give a
 * repeatable order and put the shared state back.
 */
#include "foundation/utilities/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

class UtilsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    const std::vector<int> ordered{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
};

TEST_F(UtilsTest, ShortListsAreReturnedUntouchedWithoutADraw) {
    engine::Random::Seed(1);
    const auto state = engine::Random::GetState();
    std::vector<std::string> one{"only"};
    std::vector<std::string> none;
    // Equal addresses show that the caller's own container comes back by reference, not a copy.
    EXPECT_EQ(&Utils::RandomiseList(one), &one);
    Utils::RandomiseList(none);
    EXPECT_THAT(one, ElementsAre("only"));
    EXPECT_EQ(engine::Random::GetState(), state);
}

TEST_F(UtilsTest, TheShuffleSwapsEachSlotWithOneAtOrAfterIt) {
    engine::Random::Seed(8);
    engine::RandomGenerator reference(int32_t{8});
    std::vector<int> list = ordered;
    Utils::RandomiseList(list);
    EXPECT_THAT(list, UnorderedElementsAreArray(ordered));

    std::vector<int> expected = ordered;
    // The same swaps replayed by hand. The upper bound of Range is exclusive, so slot 0 swaps with
    // one of 0 to 9 and slot 8 with 8 or 9, which makes nine draws for ten items.
    for (int32_t i = 1; i < 10; ++i) std::swap(expected[static_cast<size_t>(i - 1)], expected[static_cast<size_t>(reference.Range(i - 1, 10))]);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::GetState(), reference.GetState()) << "count - 1 draws from the shared generator";
}

TEST_F(UtilsTest, TheSeededShuffleIsReproducibleAndLeavesTheSharedSequenceAlone) {
    engine::Random::Seed(123);
    // Moves the state off its seed position, so that reseeding with 123 could not pass for
    // restoring it.
    engine::Random::Value();
    const auto state = engine::Random::GetState();

    std::vector<int> first = ordered;
    std::vector<int> second = ordered;
    Utils::RandomiseList(first, 77);
    EXPECT_EQ(engine::Random::GetState(), state);
    Utils::RandomiseList(second, 77);
    EXPECT_EQ(first, second);
    EXPECT_THAT(first, UnorderedElementsAreArray(ordered));

    // The same as seeding the shared generator by hand and shuffling.
    std::vector<int> byHand = ordered;
    engine::Random::Seed(77);
    Utils::RandomiseList(byHand);
    EXPECT_EQ(first, byHand);

    std::vector<int> other = ordered;
    Utils::RandomiseList(other, 78);
    EXPECT_NE(other, first);
}

TEST_F(UtilsTest, RandomiseArrayAndOtherContainers) {
    engine::Random::Seed(5);
    std::array<int, 6> array{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(&Utils::RandomiseArray(array), &array);
    EXPECT_THAT(array, UnorderedElementsAreArray({1, 2, 3, 4, 5, 6}));

    engine::RandomGenerator reference(int32_t{5});
    std::array<int, 6> expected{1, 2, 3, 4, 5, 6};
    // Six items take five draws; the last slot has no partner left.
    for (int32_t i = 0; i + 1 < 6; ++i) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(reference.Range(i, 6))]);
    EXPECT_EQ(array, expected);

    std::deque<int> deque{1, 2, 3};
    Utils::RandomiseList(deque, 3);
    EXPECT_THAT(deque, UnorderedElementsAreArray({1, 2, 3}));
    // vector<bool> hands out proxy objects instead of bool&, so the shuffle has to swap those too.
    std::vector<bool> flags{true, false, false, false};
    Utils::RandomiseList(flags, 9);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

} // namespace
