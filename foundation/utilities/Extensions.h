#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Pellarin::Utilities {

// The studio library's helpers on scene objects and their transforms (an object is its own
// transform in this engine), and generic helpers on lists, arrays and grids. A grid is a list of rows
// (std::vector<std::vector<T>>); the row and column copies throw std::out_of_range for an
// index outside the grid, or a row too short for the column asked for.
class Extensions {
public:
    // --- scene objects -------------------------------------------------------------------------

    // The box enclosing the world bounds of every renderer that is enabled on an active object
    // in this object's hierarchy (itself included). Zero centre and zero size when there is
    // none, not the object's position.
    static engine::Bounds CalculateCumulativeBoundsByRenderer(const engine::Object& gameObject);
    // The same over the enabled colliders.
    static engine::Bounds CalculateCumulativeBoundsByCollider(const engine::Object& gameObject);

    // Makes `parent` the parent (nullptr: a root), then resets the local placement: position
    // zero, rotation identity, scale one.
    static void SetParentAndResetTransform(engine::Object& transform, engine::Object* parent);
    // Destroys every child at the end of the frame; until then they are still there and counted.
    static void DestroyAllChildren(engine::Object& transform);

    // Replace one component of a placement, keeping the other two. Euler angles are degrees.
    static void SetPositionX(engine::Object& transform, float x);
    static void SetPositionY(engine::Object& transform, float y);
    static void SetPositionZ(engine::Object& transform, float z);
    static void SetLocalPositionX(engine::Object& transform, float x);
    static void SetLocalPositionY(engine::Object& transform, float y);
    static void SetLocalPositionZ(engine::Object& transform, float z);
    static void SetEulerAnglesX(engine::Object& transform, float x);
    static void SetEulerAnglesY(engine::Object& transform, float y);
    static void SetEulerAnglesZ(engine::Object& transform, float z);
    static void SetLocalEulerAnglesX(engine::Object& transform, float x);
    static void SetLocalEulerAnglesY(engine::Object& transform, float y);
    static void SetLocalEulerAnglesZ(engine::Object& transform, float z);
    static void SetLocalScaleX(engine::Object& transform, float x);
    static void SetLocalScaleY(engine::Object& transform, float y);
    static void SetLocalScaleZ(engine::Object& transform, float z);

    // --- lists, arrays and grids ---------------------------------------------------------------

    // Shuffles in place (Fisher-Yates from the end): with n from the length down while n > 1,
    // picks k in [0, n) from the engine's shared generator, decrements n and swaps elements k
    // and n. Serves lists and arrays alike.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        const auto size = std::ranges::size(list);
        if (size > static_cast<decltype(size)>(std::numeric_limits<int32_t>::max()))
            throw std::out_of_range("Shuffle: the list is too long for an int index");
        auto first = std::ranges::begin(list);
        for (int32_t n = static_cast<int32_t>(size); n > 1;) {
            const int32_t k = engine::Random::Range(0, n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

    // A new array holding grid[i][column] for each row i.
    template <typename T>
    static std::vector<T> GetColumnCopy(const std::vector<std::vector<T>>& grid, int column) {
        if (column < 0) throw std::out_of_range("GetColumnCopy: column " + std::to_string(column) + " is negative");
        std::vector<T> copy;
        copy.reserve(grid.size());
        for (size_t row = 0; row < grid.size(); ++row) {
            if (static_cast<size_t>(column) >= grid[row].size()) {
                throw std::out_of_range("GetColumnCopy: column " + std::to_string(column) + " is outside row " +
                                        std::to_string(row) + " of " + std::to_string(grid[row].size()) + " cells");
            }
            copy.push_back(grid[row][static_cast<size_t>(column)]);
        }
        return copy;
    }

    // A new array holding grid[row][i] for each column i.
    template <typename T>
    static std::vector<T> GetRowCopy(const std::vector<std::vector<T>>& grid, int row) {
        if (row < 0 || static_cast<size_t>(row) >= grid.size()) {
            throw std::out_of_range("GetRowCopy: row " + std::to_string(row) + " is outside the grid of " +
                                    std::to_string(grid.size()) + " rows");
        }
        return grid[static_cast<size_t>(row)];
    }
};

} // namespace Pellarin::Utilities
