/*
 * Combines the live groups found between an object and its root: the two boolean answers are false
 * as soon as one group says so, while alphas multiply. Changes to the boolean settings, and
 * enabling or disabling, advance a shared epoch that tells holders of cached answers to ask again.
 * SetAlpha does not advance it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

// NaN and both infinities become 0, so a bad value hides the subtree instead of spreading through
// the products.
void CanvasGroup::SetAlpha(float value) { alpha = std::isfinite(value) ? Clamp01(value) : 0.0f; }

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts) return;
    blocksRaycasts = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups) return;
    ignoreParentGroups = value;
    Changed();
}

void CanvasGroup::OnEnable() { Changed(); }

void CanvasGroup::OnDisable() { Changed(); }

namespace {

// Calls visit(group) for each live group at or above the object, nearest first, until a group
// ignores its parents or visit returns false.
template <typename F>
void ForEachGroup(const Object& object, F&& visit) {
    // Every selectable asks this each frame: the registry's type test, not a dynamic_cast.
    static const TypeInfo& canvasGroup = TypeOf<CanvasGroup>();
    // While no type derives from CanvasGroup, comparing type addresses is enough. The answer is
    // fixed at the first walk, so derived types have to be registered before then.
    static const bool exact = canvasGroup.SelfAndDescendants().size() == 1;
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        bool stop = false;
        const size_t count = at->ComponentCount();
        for (size_t i = 0; i < count; ++i) {
            Component& component = at->ComponentAt(i);
            const TypeInfo& type = component.Type();
            if (exact ? &type != &canvasGroup : !type.IsA(canvasGroup)) continue;
            auto* group = static_cast<CanvasGroup*>(&component);
            if (!group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so other groups on the same object still count before the walk
            // ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

bool CanvasGroup::InteractableAt(const Object& object) {
    bool result = true;
    // The assignment's value is also the return value, so the first false ends the walk and stays
    // as the result.
    ForEachGroup(object, [&](CanvasGroup& group) { return result = group.Interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& object) {
    bool result = true;
    ForEachGroup(object, [&](CanvasGroup& group) { return result = group.BlocksRaycasts(); });
    return result;
}

float CanvasGroup::AlphaAt(const Object& object) {
    float result = 1;
    ForEachGroup(object, [&](CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        result *= group.Alpha();
        return true;
    });
    return result;
}

} // namespace engine

ENGINE_TYPE(engine::CanvasGroup, "Engine.CanvasGroup", engine::Component, FIELD(alpha), FIELD(interactable),
            FIELD(blocksRaycasts), FIELD(ignoreParentGroups));
