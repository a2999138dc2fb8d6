#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

#include <limits>

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace Pellarin::UI::Widgets {

// An on-screen joystick. The widget's own rectangle is the touch area; the knob follows the
// pointer within `knobMoveRadius` of the content's centre and the widget reports the offset
// as a vector of length 0 to 1. With dynamic positioning the whole joystick jumps to where the
// finger lands and, with auto-hide, fades out after release.
//
// The content (base and knob) is `contentCanvasGroup`'s rectangle. Missing references are a
// ReferenceError at creation or at the first pointer event that needs them; screen points that
// cannot be placed on the rectangles are ignored.
class VirtualJoystickWidget : public engine::Component,
                              public engine::IPointerUpHandler,
                              public engine::IDragHandler,
                              public engine::IPointerDownHandler {
public:
    // Knob offset / knobMoveRadius.
    engine::Vector2 Value() const { return value_; }

    // Knob back to the centre, value (0, 0), reported.
    void Reset();

    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    // Fading runs after the frame's movement and input.
    void AfterUpdate() override;

    bool IsPointerDown() const { return isPointerDown_; }
    bool IsInitialInputDone() const { return isInitialInputDone_; }
    float LastPointerUpTime() const { return lastPointerUpTime_; }

    engine::Event<engine::Vector2> OnValueChanged;

    engine::Ref<engine::CanvasGroup> contentCanvasGroup;
    engine::Ref<engine::Image> knobImage;
    bool resetOnInputUp = true;
    float knobMoveRadius = 105.0f;
    bool useDynamicPositioning = false;
    bool autoHideAtDynamicPositioning = true;
    float autoHideFadeDelay = 0.25f;
    float autoHideFadeDuration = 0.75f;
    bool autoHideWaitInitialInput = true;

private:
    // Moves the knob under the pointer and reports the new value.
    void MoveKnob(const engine::PointerEventData& data);
    const engine::Camera* EventCamera() const;
    engine::RectTransform& Content() const;
    engine::RectTransform& Knob() const;
    engine::CanvasGroup& Group() const;

    engine::Vector2 value_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> rectTransform_;
    engine::Ref<engine::RectTransform> contentContainer_;
    engine::Vector2 anchorDifference_;
    bool isPointerDown_ = false;
    float lastPointerUpTime_ = std::numeric_limits<float>::lowest();
    bool isInitialInputDone_ = false;
};

} // namespace Pellarin::UI::Widgets
