/*
 * Measures and changes whole object hierarchies: one function merges renderer boxes, the other
 * checks a layer once and then hands the walk to a recursive helper.
 */
#include "foundation/kit/SceneObjects.h"

#include "engine/core/Errors.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

namespace Orvane::Kit {

std::optional<engine::Bounds> SceneObjects::CalculateBounds(const engine::Object& object) {
    // Stays empty until the first counted renderer supplies its own box; starting from a default
    // box could stretch the union to a place where nothing is drawn.
    std::optional<engine::Bounds> bounds;
    for (const engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
        if (renderer->IsParticleSystemRenderer()) continue;
        const engine::Bounds world = renderer->WorldBounds();
        if (bounds) {
            bounds->Encapsulate(world);
        } else {
            bounds = world;
        }
    }
    return bounds;
}

namespace {

void ApplyLayer(engine::Object& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.ChildCount(); ++i) ApplyLayer(object.Child(i), layer);
}

} // namespace

void SceneObjects::SetLayerRecursive(engine::Object& object, int layer) {
    if (layer < 0 || layer > 31)
        throw engine::ArgumentError(fmt::format("SetLayerRecursive: layer {} of '{}' is outside 0-31", layer, object.Path()));
    ApplyLayer(object, layer);
}

} // namespace Orvane::Kit
