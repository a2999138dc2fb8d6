#include "foundation/utilities/Extensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

using Pellarin::Utilities::Extensions;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

TEST(ExtensionsTest, ShuffleSwapsFromTheEndWithTheSharedGenerator) {
    engine::Engine engine;
    engine::Random::Seed(21);
    engine::RandomGenerator reference(int32_t{21});
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
    Extensions::Shuffle(list);

    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7};
    for (int32_t n = 7; n > 1;) {
        const int32_t k = reference.Range(0, n);
        --n;
        std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
    }
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::GetState(), reference.GetState());

    std::array<char, 3> array{'a', 'b', 'c'};
    Extensions::Shuffle(array);
    EXPECT_THAT(array, UnorderedElementsAreArray({'a', 'b', 'c'}));
    std::vector<int> one{4};
    const auto state = engine::Random::GetState();
    Extensions::Shuffle(one);
    EXPECT_EQ(engine::Random::GetState(), state) << "nothing to shuffle, nothing drawn";
}

TEST(ExtensionsTest, RowAndColumnCopies) {
    const std::vector<std::vector<int>> grid{{1, 2, 3}, {4, 5, 6}};
    EXPECT_THAT(Extensions::GetColumnCopy(grid, 1), ElementsAre(2, 5));
    EXPECT_THAT(Extensions::GetRowCopy(grid, 1), ElementsAre(4, 5, 6));
    EXPECT_TRUE(Extensions::GetColumnCopy(std::vector<std::vector<int>>{}, 0).empty());

    EXPECT_THROW(Extensions::GetColumnCopy(grid, 3), std::out_of_range);
    EXPECT_THROW(Extensions::GetColumnCopy(grid, -1), std::out_of_range);
    EXPECT_THROW(Extensions::GetRowCopy(grid, 2), std::out_of_range);
    EXPECT_THROW(Extensions::GetRowCopy(grid, -1), std::out_of_range);
    const std::vector<std::vector<int>> ragged{{1, 2}, {3}};
    EXPECT_THROW(Extensions::GetColumnCopy(ragged, 1), std::out_of_range) << "a row too short for the column";
}

} // namespace
