#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/promise/Promise.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "foundation/kit/CachedComponentModel.h"

namespace engine {
class RectTransform;
}

namespace Orvane::Kit {

// A small motion of one UI element (fade, slide, scale) that screens put into its start state
// with Rewind and play forward (in) or backward (out). Play returns a promise that resolves a
// little before the tween ends, at blockModifier of the duration, so the screen's next step
// (the next element, enabling buttons) overlaps the tail of the motion.
//
//     view.Rewind(true);
//     view.Play().Then([&] { nextView.Play(); });
//
// The promise is resolved by this component's own per-frame check, so it waits while the
// view's object is inactive. Replaying a view before its promise resolved leaves the earlier
// promise pending for good; callers chain only on the latest play.
class AbstractAnimationView : public engine::Component {
public:
    float Duration() const { return duration; }
    engine::EaseKind EaseIn() const { return easeIn; }
    engine::EaseKind EaseOut() const { return easeOut; }

    // Starts a play: the view's running tweens jump to their end first, then the new tween
    // starts from there. With disableObjectOnFinish the object is switched off when the
    // promise resolves (not when the tween ends).
    engine::Promise<> Play(bool disableObjectOnFinish = false, bool forward = true);
    // Puts the element into its start state at once, switching its object on first when asked.
    // A running tween or a pending play goes on.
    void Rewind(bool enableObject = false);

    // Whether a play is still waiting for its end time.
    bool IsPlaying() const { return isPlaying_; }
    bool IsInitialized() const { return initialized_; }
    // The rectangle of the view's own object, or null when it has none.
    engine::RectTransform* GetRectTransform() const;

    void Update() override;

    // Content fields, set per element in the scenes.
    float duration = 0.1f;
    engine::EaseKind easeIn = engine::EaseKind::OutBack;
    engine::EaseKind easeOut = engine::EaseKind::InBack;
    float blockModifier = 0.8f;

protected:
    // Run once, on the first Play or Rewind; a throw leaves the view uninitialised, so the next
    // call tries again.
    virtual void InitializeInternal() {}
    virtual void RewindInternal() = 0;
    // Starts and returns the tween of one play; the base sets its ease and id.
    virtual engine::Tween PlayInternal(bool forward) = 0;

    // The rectangle of the view's own object; ReferenceError naming the view when it has none.
    engine::RectTransform& RequireRectTransform() const;

private:
    void Initialize();

    CachedComponentModel<engine::RectTransform> rectTransform_;
    bool initialized_ = false;
    bool isPlaying_ = false;
    // Game time is read in double precision so late-session plays do not round their end.
    double playEndTime_ = 0;
    bool disableObjectOnFinish_ = false;
    engine::Resolver<> finishPromise_;
};

} // namespace Orvane::Kit
