#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float value) { alpha = std::isfinite(value) ? Clamp01(value) : 0.0f; }

namespace {

// Calls visit(group) for each live group at or above the object, nearest first, until a group
// ignores its parents or visit returns false.
template <typename F>
void ForEachGroup(const Object& object, F&& visit) {
    // Every selectable asks this each frame: the registry's type test, not a dynamic_cast.
    static const TypeInfo& canvasGroup = TypeOf<CanvasGroup>();
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        bool stop = false;
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            Component& component = at->ComponentAt(i);
            if (!component.Type().IsA(canvasGroup)) continue;
            auto* group = static_cast<CanvasGroup*>(&component);
            if (!group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

bool CanvasGroup::InteractableAt(const Object& object) {
    bool result = true;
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
        result *= group.Alpha();
        return true;
    });
    return result;
}

} // namespace engine

ENGINE_TYPE(engine::CanvasGroup, "Engine.CanvasGroup", engine::Component, FIELD(alpha), FIELD(interactable),
            FIELD(blocksRaycasts), FIELD(ignoreParentGroups));
