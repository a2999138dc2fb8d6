/*
 * Pins down the list helpers: clamped and looped indexing, random picks, shuffles, predicate
 * search and collecting components from an object tree. The random tests run a second generator
 * from the same seed beside the helper and compare both the results and the final generator
 * states. That fixes how many draws a helper makes as well as what it returns, so an extra or
 * missing draw fails even if the picked elements look right.
 */
#include "foundation/kit/Collections.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Registration.h"
#include "engine/core/SubtractiveRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace kitcore_collections {
class Marker : public engine::Component {};
} // namespace kitcore_collections

ENGINE_TYPE(kitcore_collections::Marker, "KitCoreTest.Collections.Marker", engine::Component);

using kitcore_collections::Marker;
using Orvane::Kit::Collections;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

const std::vector<std::string> kAbc{"a", "b", "c"};

TEST(CollectionsTest, ClampedAndLoopedIndexing) {
    // Clamped holds the index within 0 to 2. Looped takes a non-negative index modulo the size: 7
    // % 3 = 1 gives "b" and 9 % 3 = 0 gives "a".
    struct Case {
        int index;
        const char* clamped;
        const char* looped;
    };
    const Case cases[] = {
        {-5, "a", "c"}, // looped: every negative index is the last element, no wrap from the end
        {-2, "a", "c"}, {-1, "a", "c"}, {0, "a", "a"}, {2, "c", "c"},
        {3, "c", "a"},  {7, "c", "b"},  {9, "c", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Collections::GetClamped(kAbc, c.index), c.clamped) << "index " << c.index;
        EXPECT_EQ(Collections::GetLooped(kAbc, c.index), c.looped) << "index " << c.index;
    }
    // The largest int leaves remainder 1, so "b" is expected; index arithmetic that first adds to
    // the index would overflow here.
    EXPECT_EQ(Collections::GetLooped(kAbc, std::numeric_limits<int>::max()), kAbc[2147483647u % 3u]);

    std::array<float, 2> floats{1.5f, 2.5f};
    Collections::GetClamped(floats, 5) = 9.0f; // a reference into the list
    EXPECT_EQ(floats[1], 9.0f);
}

TEST(CollectionsTest, PicksFromAnEmptyListAreOutOfRange) {
    engine::Engine engine;
    const std::vector<int> empty;
    EXPECT_THROW(Collections::GetClamped(empty, 0), std::out_of_range);
    EXPECT_THROW(Collections::GetLooped(empty, -1), std::out_of_range);
    EXPECT_THROW(Collections::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(Collections::GetRandom(empty, 42), std::out_of_range);
}

TEST(CollectionsTest, SeededPickIsTheFirstSubtractiveDrawAndLeavesTheSharedGeneratorAlone) {
    engine::Engine engine;
    std::vector<int> list(10);
    for (int i = 0; i < 10; ++i) list[static_cast<size_t>(i)] = 100 + i;
    const auto shared = engine::Random::GetState();

    // The smallest int is included because its absolute value does not fit in an int, so a seed
    // cannot simply be negated.
    for (int seed : {0, 42, -7, std::numeric_limits<int>::min()}) {
        // Built anew for each seed, since the pick must equal the first draw of a new generator
        // and not a later one.
        engine::SubtractiveRandom reference(seed);
        const int expected = list[static_cast<size_t>(reference.Next(10))];
        EXPECT_EQ(Collections::GetRandom(list, seed), expected) << "seed " << seed;
        EXPECT_EQ(Collections::GetRandom(list, seed), expected) << "same seed, same element";
    }
    EXPECT_EQ(engine::Random::GetState(), shared);
}

TEST(CollectionsTest, UnseededPickDrawsOnceFromTheSharedGenerator) {
    engine::Engine engine;
    const std::vector<int> list{10, 11, 12, 13, 14, 15, 16};
    engine::Random::Seed(99);
    // Seeded like the shared generator, so both run in step. Range(0, 7) excludes 7 and so covers
    // the seven indices 0 to 6. Equal states after 20 picks show that each pick cost one draw.
    engine::RandomGenerator reference(int32_t{99});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Collections::GetRandom(list), list[static_cast<size_t>(reference.Range(0, 7))]);
    EXPECT_EQ(engine::Random::GetState(), reference.GetState());
}

TEST(CollectionsTest, GetRandomsIsAPermutationDrawingOneKeyPerElement) {
    engine::Engine engine;
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};

    engine::SubtractiveRandom generator(5);
    engine::SubtractiveRandom keys = generator; // the same sequence, to rebuild the expected order
    const std::vector<int> shuffled = Collections::GetRandoms(list, generator);
    EXPECT_THAT(shuffled, UnorderedElementsAreArray(list));
    std::vector<std::pair<int, int>> keyed;
    for (int value : list) keyed.emplace_back(keys.Next(), value);
    // Compares keys alone and keeps list order for equal keys. Sorting the pairs directly would go
    // on to compare the values and could order ties differently from the list.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) EXPECT_EQ(shuffled[i], keyed[i].second);
    EXPECT_EQ(generator, keys) << "exactly one draw per element";

    engine::Random::Seed(3);
    const auto before = engine::Random::GetState();
    EXPECT_THAT(Collections::GetRandoms(list), UnorderedElementsAreArray(list));
    engine::RandomGenerator reference(int32_t{3});
    // Eight elements need eight draws; the values are dropped because just the resulting state is
    // compared.
    for (size_t i = 0; i < list.size(); ++i) reference.Value();
    EXPECT_NE(engine::Random::GetState(), before);
    EXPECT_EQ(engine::Random::GetState(), reference.GetState());
    EXPECT_TRUE(Collections::GetRandoms(std::vector<int>{}).empty());
}

TEST(CollectionsTest, IndexOfStopsAtTheFirstMatch) {
    int calls = 0;
    auto isEven = [&calls](int value) {
        ++calls;
        return value % 2 == 0;
    };
    EXPECT_EQ(Collections::IndexOf(std::vector<int>{}, isEven), -1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Collections::IndexOf(std::vector<int>{1, 3, 4, 6}, isEven), 2);
    // 1, 3 and 4 are tested and 6 is not. The counter was still 0 after the empty list, so the
    // three calls all belong to this search.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Collections::IndexOf(std::vector<int>{1, 3}, isEven), -1);
}

TEST(CollectionsTest, AddComponentsInChildrenAppendsInactiveOnesOnlyWhenAsked) {
    engine::Engine engine;
    engine::Object& root = engine::Object::Create("Root");
    Marker& own = root.AddComponent<Marker>();
    engine::Object& off = engine::Object::Create("Off", &root);
    Marker& hidden = off.AddComponent<Marker>();
    off.SetActive(false);

    // The null entry stands for earlier content: the helper must leave it in place and must not
    // follow it.
    std::vector<Marker*> found{nullptr};
    Collections::AddComponentsInChildren(found, root, false);
    EXPECT_THAT(found, ElementsAre(nullptr, &own)) << "appended, not replaced";
    Collections::AddComponentsInChildren(found, root, true);
    // The second call appends the root's marker again, so results are not checked for duplicates,
    // and the root comes before its child.
    EXPECT_THAT(found, ElementsAre(nullptr, &own, &own, &hidden));
}

} // namespace
