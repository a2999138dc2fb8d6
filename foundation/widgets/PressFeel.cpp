/*
 * Scales a control by a factor on top of the scale it was created with. Transition sets the target
 * factor and Step moves the current factor toward it. Create must run before both, since each
 * written scale is a multiple of the recorded one.
 */
#include "foundation/widgets/PressFeel.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

engine::Image& PressFeel::Require(engine::Image* image, const engine::Object& owner) {
    if (image == nullptr)
        throw engine::ReferenceError(fmt::format("'{}' has no target image for its press feel", owner.Name()));
    return *image;
}

void PressFeel::Create(engine::Object& owner, engine::Image* image, bool interactable) {
    originalScale_ = owner.LocalScale();
    if (interactable && originalImageSprite_ == nullptr) originalImageSprite_ = Require(image, owner).GetSprite();
}

void PressFeel::Transition(engine::Object& owner, engine::Image* image, engine::SelectionState state, bool instant,
                           float pressScale) {
    engine::Image& target = Require(image, owner);
    // Covers a control that was not interactable at creation, whose sprite was not recorded then.
    if (originalImageSprite_ == nullptr) originalImageSprite_ = target.GetSprite();
    targetScaleFactor_ = state == engine::SelectionState::Pressed ? pressScale : 1.0f;
    if (instant) {
        currentScaleFactor_ = targetScaleFactor_;
        owner.SetLocalScale(originalScale_ * currentScaleFactor_);
    }
}

void PressFeel::Step(engine::Object& owner, float deltaTime) {
    // At 0.01 s per frame the step is a fifth of the gap: from 1 toward 0.9 gives 0.98.
    const float next = engine::Lerp(currentScaleFactor_, targetScaleFactor_, deltaTime * 20.0f);
    // A button at rest is left alone: touching its scale each frame would re-place the UI under it.
    if (next == currentScaleFactor_) return;
    currentScaleFactor_ = next;
    owner.SetLocalScale(originalScale_ * currentScaleFactor_);
}

} // namespace Pellarin::UI::Widgets
