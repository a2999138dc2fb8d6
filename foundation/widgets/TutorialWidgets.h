#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenSequence.h"

namespace engine {
class Image;
class Object;
class RectTransform;
} // namespace engine

namespace Pellarin::UI::Widgets {

// The animated tutorial hands. Each shows a hand image demonstrating a gesture, with a tap
// image (a ring or glow) kept under the fingertip. Both images are children of the widget's
// rectangle and are moved in its local space. Enabling a widget starts its animation from the
// beginning; disabling it stops the animation where it is. A missing image is a ReferenceError
// when the widget is enabled.

// What every hand widget shares: the two images and the ring that follows the hand.
class TutorialWidgetBase : public engine::Component {
public:
    // The ring follows the hand once all of the frame's movement is done.
    void AfterUpdate() override;

    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> tapImage;

protected:
    engine::Image& Hand() const;
    engine::Image& Tap() const;
    engine::Object& HandObject() const;
    engine::Object& TapObject() const;
    // Throws ReferenceError naming the widget when an image is missing.
    void RequireImages() const;
};

// A widget whose gesture is a looping tween sequence built at enable.
class TutorialSequenceWidget : public TutorialWidgetBase {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The running sequence; an empty handle while disabled.
    const engine::TweenSequence& TutorialSequence() const { return tutorialSequence_; }

protected:
    // Puts the images at their start values and returns the steps of one cycle.
    virtual engine::TweenSequence BuildSequence() = 0;

private:
    engine::TweenSequence tutorialSequence_;
};

// A single tap: press, then the ring bursts out and fades while the hand lifts.
class TutorialTapWidget : public TutorialSequenceWidget {
public:
    float pauseTime = 1.5f;
    float animationTime = 0.5f;

protected:
    engine::TweenSequence BuildSequence() override;
};

// Press and hold: the ring pulses twice while the hand stays down.
class TutorialHoldWidget : public TutorialSequenceWidget {
public:
    float pauseTime = 1.5f;
    float tapAnimationTime = 0.25f;
    float holdAnimationTime = 2.0f;

protected:
    engine::TweenSequence BuildSequence() override;
};

// A swipe from the centre toward `swipeAngle` (degrees, counter-clockwise from the right).
class TutorialSwipeWidget : public TutorialSequenceWidget {
public:
    float swipeAngle = 0.0f;
    float swipeDistance = 400.0f;
    float pauseTime = 0.5f;
    float tapAnimationTime = 0.25f;
    float swipeAnimationTime = 0.75f;

protected:
    engine::TweenSequence BuildSequence() override;
};

// A slide back and forth along `slideAngle` (degrees), centred on the widget.
class TutorialSliderWidget : public TutorialSequenceWidget {
public:
    float slideAngle = 0.0f;
    float slideDistance = 400.0f;
    float pauseTime = 1.0f;
    float tapAnimationTime = 0.25f;
    float slideAnimationTime = 2.0f;

protected:
    engine::TweenSequence BuildSequence() override;
};

// Drag from the centre and drop on `dropTarget` (its local position is the destination, so it
// should be a sibling of the hand). A missing target is a ReferenceError at enable.
class TutorialDragDropWidget : public TutorialSequenceWidget {
public:
    engine::Ref<engine::RectTransform> dropTarget;
    float pauseTime = 0.5f;
    float tapAnimationTime = 0.25f;
    float moveAnimationTime = 1.5f;

protected:
    engine::TweenSequence BuildSequence() override;
};

// A figure eight traced on the global game clock, so every eight on screen moves in step
// whenever it was enabled. An `animationTime` that is not positive leaves the hand still.
class TutorialEightWidget : public TutorialWidgetBase {
public:
    void OnEnable() override;
    void Update() override;

    float animationTime = 2.0f; // seconds per figure
    engine::Vector2 shapeSize{200.0f, 70.0f};

    // The hand's local position when the widget was last enabled (its depth is kept).
    engine::Vector3 HandStartPosition() const { return handStartPosition_; }

private:
    engine::Vector3 handStartPosition_;
};

} // namespace Pellarin::UI::Widgets
