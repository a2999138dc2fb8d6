#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <stdexcept>

// The game's grab-bag of small helpers. The list shuffles draw from the engine's shared
// generator; lists are any random-access container (std::vector, std::array, std::deque).
// More helpers join this class as the game needs them.
class Utils {
public:
    // Shuffles in place and returns the list: for i = 1 .. count - 1, swaps element i - 1 with
    // the element at a shared-generator index in [i - 1, count). 0 or 1 elements: unchanged,
    // and no number is drawn.
    template <std::ranges::random_access_range List>
    static List& RandomiseList(List& list) {
        const int32_t count = CountOf(list);
        auto first = std::ranges::begin(list);
        for (int32_t i = 1; i < count; ++i) {
            const int32_t pick = engine::Random::Range(i - 1, count);
            std::ranges::iter_swap(first + (i - 1), first + pick);
        }
        return list;
    }

    // The same shuffle on a private sequence: the shared generator is seeded with `seed` for it
    // and put back where it was afterwards (even when the shuffle throws), so one seed always
    // gives one order and the rest of the game's random sequence is untouched.
    template <std::ranges::random_access_range List>
    static List& RandomiseList(List& list, int seed) {
        SharedGeneratorSeeded scope(seed);
        return RandomiseList(list);
    }

    // Shuffles in place and returns the array: for i = 0 .. length - 2, swaps element i with the
    // element at a shared-generator index in [i, length).
    template <std::ranges::random_access_range Array>
    static Array& RandomiseArray(Array& array) {
        const int32_t length = CountOf(array);
        auto first = std::ranges::begin(array);
        for (int32_t i = 0; i + 1 < length; ++i) {
            const int32_t pick = engine::Random::Range(i, length);
            std::ranges::iter_swap(first + i, first + pick);
        }
        return array;
    }

private:
    // Seeds the shared generator for its lifetime and restores the earlier state after.
    class SharedGeneratorSeeded {
    public:
        explicit SharedGeneratorSeeded(int seed);
        ~SharedGeneratorSeeded();
        SharedGeneratorSeeded(const SharedGeneratorSeeded&) = delete;
        SharedGeneratorSeeded& operator=(const SharedGeneratorSeeded&) = delete;

    private:
        engine::RandomGenerator::State saved_;
    };

    template <typename List>
    static int32_t CountOf(const List& list) {
        const auto count = std::ranges::size(list);
        if (count > static_cast<decltype(count)>(std::numeric_limits<int32_t>::max()))
            throw std::out_of_range("Utils: the list is too long for an int index");
        return static_cast<int32_t>(count);
    }
};
