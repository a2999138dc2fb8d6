/*
 * Supplies the scale steps of an animation view: remember a base scale, jump to the starting
 * multiple of it, or return a tween towards a multiple. Rewinding and playing both dereference the
 * base scale, so InitializeInternal must have run before either.
 */
#include "foundation/kit/UiScaleAnimationView.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"

namespace Orvane::Kit {

void UiScaleAnimationView::InitializeInternal() {
    // Captured once only: a second capture after a rewind with fromMultiplier 0 would make the
    // base scale zero for good.
    if (!startScale_.has_value()) startScale_ = Owner().LocalScale();
}

void UiScaleAnimationView::RewindInternal() { Owner().SetLocalScale(*startScale_ * fromMultiplier); }

engine::Tween UiScaleAnimationView::PlayInternal(bool forward) {
    // A base of 2 with toMultiplier 1.5 gives 3 going forward.
    const engine::Vector3 target = *startScale_ * (forward ? toMultiplier : fromMultiplier);
    if (punch) {
        engine::PunchOptions options;
        options.vibrato = 10;
        options.elasticity = 1.0f;
        return engine::Tweens::PunchScale(Owner(), target, duration, options);
    }
    return engine::Tweens::Scale(Owner(), target, duration);
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::UiScaleAnimationView, "Orvane.Kit.UiScaleAnimationView", Orvane::Kit::AbstractAnimationView,
            FIELD(fromMultiplier), FIELD(toMultiplier), FIELD(punch));
