/*
 * Runs one tween per play and settles the play's promise from a separate clock. Play starts the
 * tween and records an end time; Update compares game time with it, then switches the object off
 * if asked and resolves the promise.
 */
#include "foundation/kit/AbstractAnimationView.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Kit {

void AbstractAnimationView::Initialize() {
    if (initialized_) return;
    rectTransform_.Initialize(Owner());
    InitializeInternal();
    // Set last, so a throw above lets the next call try again.
    initialized_ = true;
}

engine::RectTransform* AbstractAnimationView::GetRectTransform() const { return rectTransform_.Value(); }

engine::RectTransform& AbstractAnimationView::RequireRectTransform() const {
    engine::RectTransform* rect = rectTransform_.Value();
    if (rect == nullptr) throw engine::ReferenceError(Describe() + " has no RectTransform on its object");
    return *rect;
}

engine::Promise<> AbstractAnimationView::Play(bool disableObjectOnFinish, bool forward) {
    Initialize();
    disableObjectOnFinish_ = disableObjectOnFinish;
    // Replacing the resolver abandons an earlier play's promise: it never settles.
    finishPromise_ = engine::Resolver<>();
    engine::Promise<> promise = finishPromise_.GetPromise();
    isPlaying_ = false; // a play that fails to start leaves the view idle

    // Must come before PlayInternal, since the new tween takes the same id and would otherwise be
    // killed too.
    engine::Tweens::KillId(engine::TweenKey(*this), true);
    engine::Tween tween = PlayInternal(forward);
    tween.Ease(forward ? easeIn : easeOut).Id(engine::TweenKey(*this));

    // With the default 0.1 duration and 0.8 modifier, a play begun at 10.0 ends its wait at 10.08.
    playEndTime_ = engine::Time::GameTimeAsDouble() + static_cast<double>(duration * blockModifier);
    isPlaying_ = true;
    return promise;
}

void AbstractAnimationView::Rewind(bool enableObject) {
    Initialize();
    if (enableObject) Owner().SetActive(true);
    RewindInternal();
}

void AbstractAnimationView::Update() {
    if (!isPlaying_ || engine::Time::GameTimeAsDouble() < playEndTime_) return;
    // Cleared before resolving, so a callback that starts a new play does not have its flag
    // overwritten.
    isPlaying_ = false;
    if (disableObjectOnFinish_) Owner().SetActive(false);
    // A copy, so a callback that replays this view cannot pull the resolver out from under us.
    engine::Resolver<> finished = finishPromise_;
    if (finished.IsPending()) finished.Resolve();
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::AbstractAnimationView, "Orvane.Kit.AbstractAnimationView", engine::Component,
            FIELD(duration), FIELD(easeIn), FIELD(easeOut), FIELD(blockModifier));
