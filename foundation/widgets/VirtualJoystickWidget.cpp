/*
 * Turns pointer events on the widget into a knob offset and a value, raised through
 * OnValueChanged. OnCreate caches the rectangles and must run before any pointer event, because
 * Content() throws until contentContainer_ is set. A press may first move the content under the
 * pointer; press and drag then both go through MoveKnob, which clamps the offset and derives
 * value_. Release records its time and by default centres the knob, and AfterUpdate reads the
 * press flags and that time to choose the group's alpha.
 */
#include "foundation/widgets/VirtualJoystickWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace Pellarin::UI::Widgets {

namespace {

float Clamp01(float value) {
    if (!(value > 0.0f)) return 0.0f; // NaN included
    return std::min(value, 1.0f);
}

} // namespace

void VirtualJoystickWidget::OnCreate() {
    canvas_ = engine::Ref<engine::Canvas>(engine::Canvas::Of(Owner()));
    rectTransform_ = engine::Ref<engine::RectTransform>(Owner().GetComponent<engine::RectTransform>());
    if (rectTransform_ == nullptr) throw engine::ReferenceError(Describe() + ": the widget has no rect transform");
    contentContainer_ = engine::Ref<engine::RectTransform>(Group().Owner().GetComponent<engine::RectTransform>());
    // Anchors in the middle of the parent make anchored position zero the centre, which Reset and
    // MoveKnob count on.
    Knob().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const engine::Vector2 size = Content().Size();
    // Half the content's size. With size (200, 200) and pivot (0, 0), a local point (150, 100)
    // becomes offset (50, 0) in MoveKnob.
    anchorDifference_ = {size.x / 2.0f, size.y / 2.0f};
    // No release yet counts as one endlessly long ago, so without autoHideWaitInitialInput the
    // joystick starts out hidden instead of fading.
    lastPointerUpTime_ = std::numeric_limits<float>::lowest();
}

// Forgets a press held from before the widget was disabled. With autoHideWaitInitialInput the
// joystick then stays visible until it is pressed again.
void VirtualJoystickWidget::OnEnable() {
    isPointerDown_ = false;
    isInitialInputDone_ = false;
}

void VirtualJoystickWidget::OnPointerDown(engine::PointerEventData& data) {
    isPointerDown_ = true;
    isInitialInputDone_ = true;
    if (useDynamicPositioning) {
        if (rectTransform_ == nullptr) throw engine::ReferenceError(Describe() + ": the widget has no rect transform");
        engine::Vector2 local;
        if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(*rectTransform_, data.position, EventCamera(),
                                                                     local)) {
            return;
        }
        // The content moves before MoveKnob converts the same screen point, so the offset is
        // measured from the new place.
        Content().SetAnchoredPosition(local);
    }
    MoveKnob(data);
}

void VirtualJoystickWidget::OnDrag(engine::PointerEventData& data) {
    isPointerDown_ = true;
    MoveKnob(data);
}

// Reset runs first, so OnValueChanged listeners still see IsPointerDown() as true and the previous
// release time.
void VirtualJoystickWidget::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (resetOnInputUp) Reset();
    isPointerDown_ = false;
    lastPointerUpTime_ = engine::Time::GameTime();
}

void VirtualJoystickWidget::Reset() {
    Knob().SetAnchoredPosition(engine::Vector2::Zero());
    value_ = engine::Vector2::Zero();
    OnValueChanged.Raise(value_);
}

void VirtualJoystickWidget::MoveKnob(const engine::PointerEventData& data) {
    engine::RectTransform& content = Content();
    engine::Vector2 local;
    if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(content, data.position, EventCamera(), local)) {
        return;
    }
    // From the pivot to the content's centre.
    engine::Vector2 offset = local + engine::Vector2::Scale(content.Size(), content.Pivot()) - anchorDifference_;
    // A radius that is not positive pins the knob to the centre (and leaves the value alone).
    const float radius = knobMoveRadius > 0.0f ? knobMoveRadius : 0.0f;
    // With radius 105, an offset of (210, 0) is cut to (105, 0) and gives the value (1, 0).
    offset = offset.SquaredLength() > radius * radius ? engine::Vector2::ClampMagnitude(offset, radius) : offset;
    if (!(offset.SquaredLength() <= radius * radius)) offset = engine::Vector2::Zero(); // non-finite input
    Knob().SetAnchoredPosition(offset);
    // A zero radius leaves a zero offset, which fails this test and so never reaches the division.
    if (offset.SquaredLength() > std::numeric_limits<float>::denorm_min()) {
        value_ = offset / radius;
        OnValueChanged.Raise(value_);
    }
}

void VirtualJoystickWidget::AfterUpdate() {
    if (contentCanvasGroup == nullptr) return;
    engine::CanvasGroup& group = *contentCanvasGroup;
    const bool hiding = autoHideAtDynamicPositioning && useDynamicPositioning && !isPointerDown_ &&
                        (isInitialInputDone_ || !autoHideWaitInitialInput);
    if (!hiding) {
        // Writes the alpha only when it differs noticeably, not on every frame the joystick is
        // shown.
        if (std::fabs(group.Alpha() - 1.0f) > 1e-6f) group.SetAlpha(1.0f);
        return;
    }
    const float elapsed = engine::Time::GameTime() - lastPointerUpTime_;
    if (elapsed < autoHideFadeDelay) return;
    // With delay 0.25 and duration 0.75, 0.625 seconds after release fade is 0.375 and the alpha
    // 0.5.
    const float fade = elapsed - autoHideFadeDelay;
    // A fade of no length hides at once.
    group.SetAlpha(autoHideFadeDuration > 0.0f ? Clamp01(1.0f - fade / autoHideFadeDuration) : 0.0f);
}

// A missing canvas yields a null camera here, where the three accessors below throw.
const engine::Camera* VirtualJoystickWidget::EventCamera() const {
    return canvas_ != nullptr ? canvas_->EventCamera() : nullptr;
}

engine::CanvasGroup& VirtualJoystickWidget::Group() const {
    if (contentCanvasGroup == nullptr) throw engine::ReferenceError(Describe() + ": contentCanvasGroup is not set");
    return *contentCanvasGroup;
}

// Reads the reference cached by OnCreate, so assigning another contentCanvasGroup later does not
// change the rectangle used here.
engine::RectTransform& VirtualJoystickWidget::Content() const {
    if (contentContainer_ == nullptr) {
        throw engine::ReferenceError(Describe() + ": the content rectangle is missing (contentCanvasGroup)");
    }
    return *contentContainer_;
}

engine::RectTransform& VirtualJoystickWidget::Knob() const {
    if (knobImage == nullptr) throw engine::ReferenceError(Describe() + ": knobImage is not set");
    return knobImage->GetRectTransform();
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::VirtualJoystickWidget, "Pellarin.UI.Widgets.VirtualJoystickWidget",
            engine::Component, FIELD(contentCanvasGroup), FIELD(knobImage), FIELD(resetOnInputUp),
            FIELD(knobMoveRadius), FIELD(useDynamicPositioning), FIELD(autoHideAtDynamicPositioning),
            FIELD(autoHideFadeDelay), FIELD(autoHideFadeDuration), FIELD(autoHideWaitInitialInput));
