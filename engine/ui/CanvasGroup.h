#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenTargets.h"

#include <cstdint>

namespace engine {

class Object;

// Settings that hold for a whole UI subtree. Alphas multiply down the hierarchy into every
// graphic's effective alpha; a group that is not interactable disables every selectable below
// it; a group that does not block ray casts lets pointer events pass through the graphics below
// it. A group that ignores parent groups stops the walk up at itself. Disabled groups (or groups
// on inactive objects) have no effect.
class CanvasGroup : public Component, public AlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    void OnEnable() override;
    void OnDisable() override;

    // Moves on with every change that group answers depend on (a setter's new value, a group
    // enabled, disabled or gone), in any engine: cached answers compare it.
    static uint64_t Epoch() { return epoch_; }

    // The combined state of the groups at or above an object.
    static bool InteractableAt(const Object& object);
    static bool BlocksRaycastsAt(const Object& object);
    static float AlphaAt(const Object& object);

    // Content sets these; at run time they change through the setters, which the selectables'
    // and ray casts' cached answers rely on.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    static void Changed() { ++epoch_; }
    static inline uint64_t epoch_ = 1;
};

} // namespace engine
