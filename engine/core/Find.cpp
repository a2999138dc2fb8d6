/*
 * Collects the components of a type and its subtypes from the world's per-type lists and returns
 * them in a stable search order. Filtering comes first, so sort keys are built only for components
 * that pass the activity and scene checks. Each key is a list of integers compared
 * lexicographically.
 */
#include "engine/core/Find.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Where a component stands in the search order: scene, then the sibling indices from the root
// down, then its index on the object.
std::vector<int> OrderKey(const World& world, const Component& component) {
    // For component 1 on child 2 of root 0, in a scene of order 3, the key is {3, 0, 2, 1}.
    std::vector<int> key;
    const Object& owner = component.Owner();
    for (const Object* object = &owner; object != nullptr; object = object->Parent()) key.push_back(object->SiblingIndex());
    key.push_back(world.SceneOrder(&owner.GetScene()));
    // The walk runs from owner to root, so it is reversed before the component index goes on the
    // end.
    std::reverse(key.begin(), key.end());
    for (size_t i = 0; i < owner.ComponentCount(); ++i) {
        if (&owner.ComponentAt(i) == &component) key.push_back(static_cast<int>(i));
    }
    return key;
}

} // namespace

std::vector<Component*> FindComponents(const TypeInfo& type, Include include, bool firstOnly) {
    World& world = World::Get();
    std::vector<Component*> candidates;
    for (const TypeInfo* each : type.SelfAndDescendants()) {
        auto found = world.byType.find(each);
        if (found == world.byType.end()) continue;
        for (Component* component : found->second) {
            const Object& owner = component->Owner();
            if (include == Include::ActiveOnly && !owner.IsActiveInHierarchy()) continue;
            if (!world.IsSearchable(&owner.GetScene())) continue;
            candidates.push_back(component);
        }
    }
    // Also guarantees that min_element below gets a non-empty range, so its result can be
    // dereferenced.
    if (candidates.size() <= 1) return candidates;
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(candidates.size());
    for (Component* component : candidates) keyed.emplace_back(OrderKey(world, *component), component);
    // One linear pass finds the smallest key without sorting the rest.
    if (firstOnly) {
        auto first = std::min_element(keyed.begin(), keyed.end(),
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
        return {first->second};
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Component*> ordered;
    for (auto& [key, component] : keyed) ordered.push_back(component);
    return ordered;
}

} // namespace engine::detail
