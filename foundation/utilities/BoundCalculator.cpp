/*
 * Merges renderer boxes into one and derives a scale from the result. Both GetBounds overloads
 * thread a box and a `found` flag through the same helpers, and SetUnitScale divides the wanted
 * lengths by the size of the single-object box. Nothing here changes the objects.
 */
#include "foundation/utilities/BoundCalculator.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Pellarin::Utilities {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "the unit scale relies on IEEE quotients");

// a / b with the IEEE result for b == 0 spelled out, since C++ leaves division by zero undefined.
float Quotient(float a, float b) {
    if (b != 0.0f) return a / b;
    // 0 / 0 and NaN / 0 have no meaningful quotient, so they give NaN.
    if (a == 0.0f || std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The sign bits are compared, not the values, because a zero divisor can be -0: 1 / -0 is
    // minus infinity.
    return std::signbit(a) != std::signbit(b) ? -infinity : infinity;
}

// Grows `bounds` by one renderer; the first one found replaces the empty start.
void Enclose(engine::Bounds& bounds, bool& found, const engine::Renderer& renderer) {
    const engine::Bounds box = renderer.WorldBounds();
    // Without the flag, the default box would be merged in as well, and a prop far from the world
    // origin would get a box reaching back to it.
    if (found) {
        bounds.Encapsulate(box);
    } else {
        bounds = box;
        found = true;
    }
}

void EncloseChildren(engine::Bounds& bounds, bool& found, const engine::Object& parent) {
    // Starts at the children, so the parent's own renderer stays out and the caller decides
    // whether to add it.
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        for (const engine::Renderer* renderer : parent.Child(i).GetComponentsInChildren<engine::Renderer>())
            Enclose(bounds, found, *renderer);
    }
}

} // namespace

engine::Bounds BoundCalculator::GetBounds(const engine::Object& parentTransform) {
    engine::Bounds bounds;
    bool found = false;
    if (const auto* own = parentTransform.GetComponent<engine::Renderer>()) Enclose(bounds, found, *own);
    EncloseChildren(bounds, found, parentTransform);
    return bounds;
}

engine::Bounds BoundCalculator::GetBounds(std::span<engine::Object* const> parentTransform) {
    engine::Bounds bounds;
    bool found = false;
    for (size_t i = 0; i < parentTransform.size(); ++i) {
        // Checked just before the entry is dereferenced; the message gives its zero-based index.
        if (parentTransform[i] == nullptr)
            throw engine::ArgumentError(fmt::format("BoundCalculator.GetBounds: object {} of the array is null", i));
        EncloseChildren(bounds, found, *parentTransform[i]);
    }
    return bounds;
}

engine::Vector3 BoundCalculator::SetUnitScale(const engine::Object& gameObject, float x, float y, float z) {
    const engine::Vector3 size = GetBounds(gameObject).Size();
    const engine::Vector3 s = gameObject.LocalScale();
    const float alongX = Quotient(x, size.x);
    const float alongZ = Quotient(z, size.z);
    // min as a plain comparison, so a NaN on the left gives the right-hand side.
    const float yFactor = y == -1.0f ? (alongX < alongZ ? alongX : alongZ) : y;
    // Asking for x 4 and z 6 with a box of 2 by 2 gives the factors 2 and 3; y = -1 then takes the
    // smaller, so a local scale of (1, 1, 1) becomes (2, 2, 3).
    return {s.x * alongX, s.y * yFactor, s.z * alongZ};
}

} // namespace Pellarin::Utilities
