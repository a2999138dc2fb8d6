#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"

#include <span>

namespace engine {
class Object;
}

namespace Pellarin::Utilities {

// World-space boxes around what objects draw, for placing props beside the track.
class BoundCalculator {
public:
    // The box around the object's own renderer (when it has one, enabled or not) and every
    // renderer on an active object in the subtree of each child, in that order: it starts
    // from the first renderer's box and grows to enclose the rest. No renderer: zero centre
    // and zero size.
    static engine::Bounds GetBounds(const engine::Object& parentTransform);
    // The same over the children's subtrees of every listed object, leaving out the listed
    // objects' own renderers. ArgumentError for a null entry.
    static engine::Bounds GetBounds(std::span<engine::Object* const> parentTransform);

    // A local scale that would make the object's box about x by z units (s = its local scale,
    // size = its box's size): (s.x * x / size.x, s.y * y', s.z * z / size.z), y' being `y`, or
    // min(x / size.x, z / size.z) when `y` is -1. Only computes; the caller applies it.
    // Note y is not divided by size.y. A zero size gives the IEEE quotient (an infinity of x's
    // sign, NaN for 0 / 0).
    static engine::Vector3 SetUnitScale(const engine::Object& gameObject, float x, float y, float z);
};

} // namespace Pellarin::Utilities
