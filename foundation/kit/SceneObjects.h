#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Object.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Orvane::Kit {

// Searches of an object's hierarchy and a few whole-hierarchy changes.
class SceneObjects {
public:
    // Depth-first pre-order: the first C of `parent` (when it has one), then the same search on
    // each child in child order. Inactive objects are always visited: the confetti effects need
    // the systems of inactive children. `includeInactive` is only handed down.
    template <typename C>
    static std::vector<C*> GetComponentsInChildrenRecursive(const engine::Object& parent, bool includeInactive) {
        std::vector<C*> found;
        Collect(parent, includeInactive, found);
        return found;
    }

    // The first C on `parent` or a descendant in the engine's depth-first search (inactive
    // objects only when asked), or nullptr.
    template <typename C>
    static C* GetComponentInChildrenRecursive(const engine::Object& parent, bool includeInactive) {
        return parent.GetComponentInChildren<C>(includeInactive ? engine::Include::Inactive
                                                                : engine::Include::ActiveOnly);
    }

    // The C of the first direct child tagged `tag` (nullptr when that child has none), or
    // nullptr when no direct child has the tag.
    template <typename C>
    static C* FindComponentInChildWithTag(const engine::Object& parent, std::string_view tag) {
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::Object& child = parent.Child(i);
            if (child.CompareTag(tag)) return child.GetComponent<C>();
        }
        return nullptr;
    }

    // For each direct child in order: its C when it is tagged `tag` (a nullptr entry when it has
    // none), then, when recursive, the same search below that child.
    template <typename C>
    static std::vector<C*> FindComponentsInChildrenWithTag(const engine::Object& parent, std::string_view tag,
                                                           bool recursive) {
        std::vector<C*> found;
        CollectTagged(parent, tag, recursive, found);
        return found;
    }

    // The union of the world bounds of the renderers on the object and its active descendants,
    // particle renderers left out; empty when no renderer counted.
    static std::optional<engine::Bounds> CalculateBounds(const engine::Object& object);

    // Sets the layer on the object and, depth first, on every descendant, inactive ones too.
    // ArgumentError, before anything changes, for a layer outside 0-31.
    static void SetLayerRecursive(engine::Object& object, int layer);

private:
    template <typename C>
    static void Collect(const engine::Object& parent, bool includeInactive, std::vector<C*>& found) {
        if (C* own = parent.GetComponent<C>()) found.push_back(own);
        for (size_t i = 0; i < parent.ChildCount(); ++i) Collect(parent.Child(i), includeInactive, found);
    }

    template <typename C>
    static void CollectTagged(const engine::Object& parent, std::string_view tag, bool recursive,
                              std::vector<C*>& found) {
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::Object& child = parent.Child(i);
            if (child.CompareTag(tag)) found.push_back(child.GetComponent<C>());
            if (recursive) CollectTagged(child, tag, recursive, found);
        }
    }
};

} // namespace Orvane::Kit
