#pragma once

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SubtractiveRandom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Kit {

// Indexing with clamping or wrap-around, random picks and small searches over the game's lists.
// The list arguments are any indexable container (std::vector, std::array, std::deque, ...).
//
// Picks from an empty list throw std::out_of_range (callers pass non-empty lists), as does a
// list too long for an int index. Unseeded draws come from the engine's shared generator
// (engine::Random); seeded ones from a fresh engine::SubtractiveRandom, so one seed and one
// count always give the same element on every build.
class Collections {
public:
    // l[0] below the start, the last element past the end, else l[index].
    template <typename List>
    static decltype(auto) GetClamped(List& list, int index) {
        const size_t count = CheckedCount(list, "GetClamped");
        if (index < 0) return list[0];
        if (static_cast<size_t>(index) >= count) return list[count - 1];
        return list[static_cast<size_t>(index)];
    }

    // The last element for every negative index (-2 too: no wrap from the end), index mod
    // count at or past the end, else l[index].
    template <typename List>
    static decltype(auto) GetLooped(List& list, int index) {
        const size_t count = CheckedCount(list, "GetLooped");
        if (index < 0) return list[count - 1];
        return list[static_cast<size_t>(index) % count];
    }

    // The element at an index drawn uniformly from [0, count) by the shared generator.
    template <typename List>
    static decltype(auto) GetRandom(List& list) {
        const int32_t count = CheckedCount(list, "GetRandom");
        return list[static_cast<size_t>(engine::Random::Range(0, count))];
    }

    // The element at the first draw in [0, count) of a subtractive generator seeded with seed.
    template <typename List>
    static decltype(auto) GetRandom(List& list, int seed) {
        const int32_t count = CheckedCount(list, "GetRandom");
        engine::SubtractiveRandom generator(seed);
        return list[static_cast<size_t>(generator.Next(count))];
    }

    // A new list in random order: a stable sort by one shared-generator float in [0, 1] drawn
    // per element, in list order.
    template <typename List>
    static auto GetRandoms(const List& list) {
        return SortedByKeys(list, [](size_t) { return engine::Random::Value(); });
    }

    // The same, with one non-negative integer per element drawn from the given generator.
    template <typename List>
    static auto GetRandoms(const List& list, engine::SubtractiveRandom& generator) {
        return SortedByKeys(list, [&generator](size_t) { return generator.Next(); });
    }

    // The position of the first element the predicate accepts, or -1; the predicate is not
    // called past the first match.
    template <typename Sequence, typename Predicate>
    static int IndexOf(const Sequence& sequence, Predicate predicate) {
        int position = 0;
        for (const auto& element : sequence) {
            if (predicate(element)) return position;
            if (position == std::numeric_limits<int>::max())
                throw std::out_of_range("IndexOf: the sequence is too long for an int position");
            ++position;
        }
        return -1;
    }

    // Appends every C on the object and its descendants (inactive objects only when asked), in
    // the engine's depth-first order.
    template <typename C>
    static void AddComponentsInChildren(std::vector<C*>& list, const engine::Object& transform,
                                        bool includeInactiveChildren) {
        for (C* component : transform.GetComponentsInChildren<C>(includeInactiveChildren ? engine::Include::Inactive
                                                                                         : engine::Include::ActiveOnly))
            list.push_back(component);
    }

private:
    template <typename List>
    static int32_t CheckedCount(const List& list, const char* operation) {
        const size_t count = std::size(list);
        if (count == 0) throw std::out_of_range(std::string(operation) + ": the list is empty");
        if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw std::out_of_range(std::string(operation) + ": the list is too long for an int index");
        return static_cast<int32_t>(count);
    }

    template <typename List, typename Draw>
    static auto SortedByKeys(const List& list, Draw draw) {
        using Element = std::ranges::range_value_t<const List>;
        using Key = decltype(draw(size_t{0}));
        std::vector<std::pair<Key, size_t>> keyed;
        keyed.reserve(std::size(list));
        for (size_t i = 0; i < std::size(list); ++i) keyed.emplace_back(draw(i), i);
        // Keys are finite numbers, so "<" is a strict weak order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Element> shuffled;
        shuffled.reserve(keyed.size());
        for (const auto& entry : keyed) shuffled.push_back(list[entry.second]);
        return shuffled;
    }
};

} // namespace Orvane::Kit
