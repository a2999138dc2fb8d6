/*
 * Animates hand images that act out touch gestures. Five of the widgets describe one tween cycle
 * in BuildSequence; TutorialSequenceWidget checks the images, then builds, loops and kills that
 * cycle as the widget is enabled and disabled. The figure eight has no sequence and computes the
 * hand's position from the game clock in Update. The ring's position is not tweened: the shared
 * AfterUpdate copies the hand's, so it has to run after the frame's movement. In a sequence,
 * Append adds a step after the earlier ones and Join runs one beside the last.
 */
#include "foundation/widgets/TutorialWidgets.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/Utilities.h"

#include <cmath>
#include <numbers>

namespace Pellarin::UI::Widgets {

using engine::EaseKind;
using engine::Tweens;
using engine::Vector3;

namespace {

// A unit direction at `degrees` counter-clockwise from the right, at the given depth.
Vector3 Along(float degrees, float length, float depth) {
    // The trigonometric functions take radians. At 90 degrees and length 400 the result is about
    // (0, 400, depth); a negative length points the opposite way.
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    return {std::cos(radians) * length, std::sin(radians) * length, depth};
}

} // namespace

// --- shared ------------------------------------------------------------------------------------

void TutorialWidgetBase::AfterUpdate() {
    if (tapImage == nullptr || handImage == nullptr) return;
    // Local positions are copied as they are, depth included, which puts the ring on the hand only
    // while both have the same parent.
    TapObject().SetLocalPosition(HandObject().LocalPosition());
}

void TutorialWidgetBase::RequireImages() const {
    if (handImage == nullptr) throw engine::ReferenceError(Describe() + ": handImage is not set");
    if (tapImage == nullptr) throw engine::ReferenceError(Describe() + ": tapImage is not set");
}

// These four accessors dereference without a test, so call them only after RequireImages has
// passed or the reference was compared with nullptr.
engine::Image& TutorialWidgetBase::Hand() const { return *handImage.Get(); }
engine::Image& TutorialWidgetBase::Tap() const { return *tapImage.Get(); }
engine::Object& TutorialWidgetBase::HandObject() const { return handImage->Owner(); }
engine::Object& TutorialWidgetBase::TapObject() const { return tapImage->Owner(); }

// A throw from the image check leaves the old sequence alone. That sequence is killed before
// BuildSequence resets the images, otherwise two could drive the same hand. Looping is added here,
// so an override describes one cycle.
void TutorialSequenceWidget::OnEnable() {
    RequireImages();
    tutorialSequence_.Kill();
    tutorialSequence_ = BuildSequence();
    tutorialSequence_.Loops(-1);
}

void TutorialSequenceWidget::OnDisable() {
    tutorialSequence_.Kill();
    tutorialSequence_ = {};
}

// --- the gestures ------------------------------------------------------------------------------

engine::TweenSequence TutorialTapWidget::BuildSequence() {
    engine::Object& hand = HandObject();
    engine::Object& tap = TapObject();
    hand.SetLocalScale(Vector3::One());
    tap.SetLocalScale(Vector3::One());
    Tap().SetAlpha(0.0f);

    // Press and lift each take half of animationTime. With the defaults a cycle is 1.5 s of pause,
    // 0.25 s down and 0.25 s up, 2 s in all.
    const float half = animationTime * 0.5f;
    auto sequence = Tweens::NewSequence(*this);
    // InCubic keeps the burst bright at first: halfway through the lift the ring's alpha is still
    // 1 - 0.5^3 = 0.875.
    sequence.Append(Utilities::DOColorAlpha(Tap(), 0.0f, 0.0f))
        .Join(Tweens::Scale(tap, 1.0f, 0.0f))
        .AppendInterval(pauseTime)
        .Append(Tweens::Scale(hand, 0.8f, half))
        .Append(Utilities::DOColorAlpha(Tap(), 1.0f, 0.0f))
        .Append(Utilities::DOColorAlpha(Tap(), 0.0f, half).Ease(EaseKind::InCubic))
        .Join(Tweens::Scale(tap, 2.0f, half))
        .Join(Tweens::Scale(hand, 1.0f, half));
    return sequence;
}

engine::TweenSequence TutorialHoldWidget::BuildSequence() {
    engine::Object& hand = HandObject();
    engine::Object& tap = TapObject();
    hand.SetLocalScale(Vector3::One());
    tap.SetLocalScale(Vector3::One());
    Tap().SetAlpha(0.0f);

    // Two pulses fill the hold: each fades in and out in 2q and grows the ring once.
    const float quarter = holdAnimationTime * 0.25f;
    auto sequence = Tweens::NewSequence(*this);
    // Four yoyo fades of one quarter bring the alpha to 0 after 2 and 4 quarters, so the ring's
    // jump from 1.25 back to 0.75 falls while it is invisible. With the defaults a cycle lasts 1.5
    // + 2 + 0.25 = 3.75 s.
    sequence.Append(Utilities::DOColorAlpha(Tap(), 0.0f, 0.0f))
        .Append(Tweens::Scale(tap, 0.75f, 0.0f))
        .AppendInterval(pauseTime)
        .Append(Tweens::Scale(hand, 0.8f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 1.0f, quarter)
                  .Ease(EaseKind::InSine)
                  .Loops(4, engine::LoopMode::Yoyo))
        .Join(Tweens::Scale(tap, 1.25f, 2.0f * quarter)
                  .Ease(EaseKind::Linear)
                  .Loops(2, engine::LoopMode::Restart))
        .Append(Tweens::Scale(hand, 1.0f, tapAnimationTime));
    return sequence;
}

engine::TweenSequence TutorialSwipeWidget::BuildSequence() {
    engine::Object& hand = HandObject();
    engine::Object& tap = TapObject();
    const float depth = hand.LocalPosition().z;
    hand.SetLocalPosition({0.0f, 0.0f, depth});
    tap.SetLocalPosition({0.0f, 0.0f, tap.LocalPosition().z});
    hand.SetLocalScale(Vector3::One());
    tap.SetLocalScale(Vector3::One());
    Hand().SetAlpha(0.0f);
    Tap().SetAlpha(0.0f);

    const Vector3 target = Along(swipeAngle, swipeDistance, depth);
    auto sequence = Tweens::NewSequence(*this);
    // The hand fades while it travels, so it vanishes on reaching the target; this first step
    // makes it visible again.
    sequence.Append(Utilities::DOColorAlpha(Hand(), 1.0f, 0.0f))
        .Join(Utilities::DOColorAlpha(Tap(), 0.0f, 0.0f))
        .Join(Tweens::Scale(tap, 1.0f, 0.0f))
        .AppendInterval(pauseTime)
        .Append(Tweens::Scale(hand, 0.8f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 1.0f, tapAnimationTime).Ease(EaseKind::InCubic))
        .Append(Tweens::LocalMove(hand, target, swipeAnimationTime))
        .Join(Utilities::DOColorAlpha(Hand(), 0.0f, swipeAnimationTime).Ease(EaseKind::InQuad))
        .Join(Utilities::DOColorAlpha(Tap(), 0.0f, swipeAnimationTime).Ease(EaseKind::InQuad));
    return sequence;
}

engine::TweenSequence TutorialSliderWidget::BuildSequence() {
    engine::Object& hand = HandObject();
    engine::Object& tap = TapObject();
    const float depth = hand.LocalPosition().z;
    hand.SetLocalPosition({0.0f, 0.0f, depth});
    tap.SetLocalPosition({0.0f, 0.0f, tap.LocalPosition().z});
    hand.SetLocalScale(Vector3::One());
    tap.SetLocalScale(Vector3::One());
    Tap().SetAlpha(0.0f);

    const Vector3 first = Along(slideAngle, -slideDistance * 0.5f, depth);
    const Vector3 second = Along(slideAngle, slideDistance * 0.5f, depth);
    const Vector3 centre{0.0f, 0.0f, depth};
    // A tenth of the slide is the rest at the centre; the rest is one full swing in four legs.
    const float rest = 0.1f * slideAnimationTime;
    // The way out is one leg, the full crossing two and the way back one, so the average speed
    // stays the same. For 2 s: 0.45 + 0.9 + 0.45, then 0.2 of rest.
    const float leg = (slideAnimationTime - rest) / 4.0f;

    auto sequence = Tweens::NewSequence(*this);
    sequence.Append(Utilities::DOColorAlpha(Tap(), 0.0f, 0.0f))
        .Join(Tweens::Scale(tap, 1.0f, 0.0f))
        .AppendInterval(pauseTime)
        .Append(Tweens::Scale(hand, 0.8f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 1.0f, tapAnimationTime).Ease(EaseKind::InCubic))
        .Append(Tweens::LocalMove(hand, first, leg).Ease(EaseKind::OutSine))
        .Append(Tweens::LocalMove(hand, second, 2.0f * leg).Ease(EaseKind::InOutSine))
        .Append(Tweens::LocalMove(hand, centre, leg).Ease(EaseKind::InSine))
        .AppendInterval(rest)
        .Append(Tweens::Scale(hand, 1.0f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 0.0f, tapAnimationTime).Ease(EaseKind::InCubic));
    return sequence;
}

engine::TweenSequence TutorialDragDropWidget::BuildSequence() {
    if (dropTarget == nullptr) throw engine::ReferenceError(Describe() + ": dropTarget is not set");
    engine::Object& hand = HandObject();
    engine::Object& tap = TapObject();
    hand.SetLocalPosition({0.0f, 0.0f, hand.LocalPosition().z});
    tap.SetLocalPosition({0.0f, 0.0f, tap.LocalPosition().z});
    hand.SetLocalScale(Vector3::One());
    tap.SetLocalScale(Vector3::One());
    Hand().SetAlpha(0.0f);
    Tap().SetAlpha(0.0f);

    const float p = pauseTime;
    // Read once here, depth included, so a target that moves afterwards is not followed until the
    // widget is enabled again.
    const Vector3 drop = dropTarget->Owner().LocalPosition();
    auto sequence = Tweens::NewSequence(*this);
    // The pause shares add up to 0.35 + 0.15 + 0.15 + 0.35 = 1, so pauseTime is the total idle
    // time of a cycle. Defaults give 0.5 + 0.25 + 1.5 + 0.25 = 2.5 s.
    sequence.Append(Utilities::DOColorAlpha(Hand(), 1.0f, 0.0f))
        .Join(Utilities::DOColorAlpha(Tap(), 0.0f, 0.0f))
        .Join(Tweens::Scale(tap, 1.0f, 0.0f))
        .AppendInterval(0.35f * p)
        .Append(Tweens::Scale(hand, 0.8f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 1.0f, tapAnimationTime).Ease(EaseKind::InCubic))
        .AppendInterval(0.15f * p)
        .Append(Tweens::LocalMove(hand, drop, moveAnimationTime).Ease(EaseKind::OutSine))
        .AppendInterval(0.15f * p)
        .Append(Tweens::Scale(hand, 1.0f, tapAnimationTime))
        .Join(Utilities::DOColorAlpha(Tap(), 0.0f, tapAnimationTime).Ease(EaseKind::InCubic))
        .AppendInterval(0.35f * p);
    return sequence;
}

// --- the figure eight --------------------------------------------------------------------------

void TutorialEightWidget::OnEnable() {
    RequireImages();
    // Update takes only z from this; x and y are computed around the parent's origin, not around
    // the start position.
    handStartPosition_ = HandObject().LocalPosition();
}

void TutorialEightWidget::Update() {
    // Writing the test as !(x > 0) also rejects NaN, because NaN > 0 is false.
    if (handImage == nullptr || !(animationTime > 0.0f) || !std::isfinite(animationTime)) return;
    const float figures = engine::Time::GameTime() / animationTime;
    // One figure advances w by 4 pi, so x swings once and y twice, which makes the two loops. With
    // animationTime 2 at 0.25 s, w is pi / 2, giving about (141, -70) for the default shape.
    const float w = figures * 4.0f * std::numbers::pi_v<float>;
    HandObject().SetLocalPosition(
        {std::sin(w / 2.0f) * shapeSize.x, -std::sin(w) * shapeSize.y, handStartPosition_.z});
}

} // namespace Pellarin::UI::Widgets

// Each registration here names engine::Component as the base and lists the inherited images
// itself, so a new shared field needs an entry in each list.
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialTapWidget, "Pellarin.UI.Widgets.TutorialTapWidget", engine::Component,
            FIELD(handImage), FIELD(tapImage), FIELD(pauseTime), FIELD(animationTime));
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialHoldWidget, "Pellarin.UI.Widgets.TutorialHoldWidget", engine::Component,
            FIELD(handImage), FIELD(tapImage), FIELD(pauseTime), FIELD(tapAnimationTime), FIELD(holdAnimationTime));
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialSwipeWidget, "Pellarin.UI.Widgets.TutorialSwipeWidget", engine::Component,
            FIELD(handImage), FIELD(tapImage), FIELD(swipeAngle), FIELD(swipeDistance), FIELD(pauseTime),
            FIELD(tapAnimationTime), FIELD(swipeAnimationTime));
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialSliderWidget, "Pellarin.UI.Widgets.TutorialSliderWidget",
            engine::Component, FIELD(handImage), FIELD(tapImage), FIELD(slideAngle), FIELD(slideDistance),
            FIELD(pauseTime), FIELD(tapAnimationTime), FIELD(slideAnimationTime));
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialDragDropWidget, "Pellarin.UI.Widgets.TutorialDragDropWidget",
            engine::Component, FIELD(handImage), FIELD(tapImage), FIELD(dropTarget), FIELD(pauseTime),
            FIELD(tapAnimationTime), FIELD(moveAnimationTime));
ENGINE_TYPE(Pellarin::UI::Widgets::TutorialEightWidget, "Pellarin.UI.Widgets.TutorialEightWidget", engine::Component,
            FIELD(handImage), FIELD(tapImage), FIELD(animationTime), FIELD(shapeSize));
