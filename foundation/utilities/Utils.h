#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerEvents.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <vector>

// The game's grab-bag of small helpers: list shuffles, colour and vector arithmetic, UI hit
// tests at the pointer, and pixel/inch conversion. The list shuffles draw from the engine's
// shared generator; lists are any random-access container (std::vector, std::array,
// std::deque).
class Utils {
public:
    // The HSV component ChangeColor adjusts.
    enum class ChangeColorType { Brightness = 0, Saturation = 1, Hue = 2 };

    // The colour converted to hue, saturation and value, `changeValue` added to the one
    // component (no wrapping, no clamping), and converted back; alpha is 1. The conversion back
    // reads hue as an angle, so hue + 1 is the same hue.
    static engine::Color ChangeColor(engine::Color color, ChangeColorType changeColorType, float changeValue);
    // `vector` rotated by the rotation of the Euler angles `angle` (degrees).
    static engine::Vector3 TurnVector(engine::Vector3 vector, engine::Vector3 angle);
    // (value - from1) / (to1 - from1) * (to2 - from2) + from2, unclamped. An empty source range
    // (from1 == to1) gives the IEEE quotient: an infinity, or NaN for value == from1.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // Every UI hit under the pointer, top-most first: the first touch when a finger is down,
    // else the mouse.
    static std::vector<engine::UiRaycastHit> GetEventSystemRaycastResults();
    // Whether the UI under the pointer includes an object on the layer "UI ClawMachine". Only
    // that layer counts: the claw machine asks it to keep its own buttons from grabbing.
    static bool IsPointerOverUIElement();
    // Whether any of the hits is on the layer "UI ClawMachine"; false for none.
    static bool IsPointerOverUIElement(const std::vector<engine::UiRaycastHit>& eventSystemRaysastResults);

    // The meeting point of two infinite lines, each a point and a direction. True, with the
    // point, when the lines are coplanar (|d . (v1 x v2)| < 0.0001, d = p2 - p1) and not
    // parallel (|v1 x v2|^2 > 0.0001); otherwise false with `intersection` zero.
    static bool IntersectionPoint(engine::Vector3& intersection, engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                                  engine::Vector3 linePoint2, engine::Vector3 lineVec2);

    // Pixels to inches and back with the screen density at the moment of the call. A density
    // of 0 (not reported) gives the IEEE quotient: an infinity, or NaN for a distance of 0.
    static float ConvertPixelToInch(float distance);
    static float ConvertInchToPixel(float distance);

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
