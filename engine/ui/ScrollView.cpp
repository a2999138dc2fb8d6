/*
 * Moves a content rectangle inside its parent's rectangle, by pointer drag and by inertia. The
 * drag handlers place the content from the positions saved when the drag began, and AfterUpdate
 * turns its movement into velocity_. Once dragging_ is false, AfterUpdate uses that velocity to
 * carry the content on. Both paths ask OffsetFor for the correction that keeps the content in
 * bounds and write through SetContentPosition.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace detail {
bool PointerInRect(const RectTransform& rect, const PointerEventData& data, Vector2& local) {
    return RectUtility::ScreenPointToLocalPointInRectangle(rect, data.position, data.pressCamera, local);
}
} // namespace detail

void ScrollView::SetContent(RectTransform* value) {
    content = value;
    // The saved drag start, previous position and velocity were measured on the old content and
    // would make the new one jump or drift.
    dragging_ = false;
    hasPrevious_ = false;
    velocity_ = Vector2::Zero();
}

RectTransform* ScrollView::Viewport() const {
    RectTransform* rect = content.Get();
    return rect != nullptr ? rect->ParentRect() : nullptr;
}

void ScrollView::SetDecelerationRate(float rate) {
    // Written as a negated range test so that NaN is rejected too.
    if (!(rate >= 0 && rate <= 1))
        throw ArgumentError(fmt::format("{}: the deceleration rate must be in [0, 1], not {}", Describe(), rate));
    decelerationRate = rate;
}

void ScrollView::SetVelocity(Vector2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y))
        throw ArgumentError(fmt::format("{}: the velocity must be finite", Describe()));
    velocity_ = velocity;
}

Vector2 ScrollView::BoundsOffset() const { return OffsetFor(Vector2::Zero()); }

// Gives the correction needed if the content were first moved by `delta`. With a view from -50 to
// 50 and content from -120 to 180, no correction is needed. A delta of 80 puts the content's min
// at -40, so the result is -10, which brings that edge back to -50.
Vector2 ScrollView::OffsetFor(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovement::Unrestricted) return offset;
    RectTransform* rect = content.Get();
    RectTransform* view = Viewport();
    if (rect == nullptr || view == nullptr) return offset;
    const Rect viewRect = view->LocalRect();
    // The content's rectangle in the viewport's space (its rotation is ignored).
    const Vector3 at = rect->Owner().LocalPosition();
    const Vector3 scale = rect->Owner().LocalScale();
    const Rect own = rect->LocalRect();
    const float pivot[2] = {rect->Pivot().x, rect->Pivot().y};
    const float viewMin[2] = {viewRect.x, viewRect.y};
    const float viewSize[2] = {viewRect.width, viewRect.height};
    const float contentMin[2] = {at.x + own.x * scale.x, at.y + own.y * scale.y};
    const float contentSize[2] = {own.width * std::fabs(scale.x), own.height * std::fabs(scale.y)};
    const float moved[2] = {delta.x, delta.y};
    const bool enabled[2] = {horizontal, vertical};
    float result[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float min = contentMin[axis] + moved[axis];
        float size = contentSize[axis];
        // A content smaller than the view counts as view-sized around the place its pivot gives.
        const float excess = viewSize[axis] - size;
        // Widening by the excess makes the edge tests below hold small content at one place. For a
        // view of 100 and content of 40, the excess is 60: pivot 0 keeps the content at the view's
        // min edge, pivot 1 at its max edge and pivot 0.5 in the middle.
        if (excess > 0) {
            min -= excess * pivot[axis];
            size = viewSize[axis];
        }
        const float max = min + size;
        const float minOffset = viewMin[axis] - min;
        const float maxOffset = viewMin[axis] + viewSize[axis] - max;
        // The size is now at least the view's, so at most one edge can be inside the view. The
        // tolerance keeps rounding errors at an edge from counting as out of bounds.
        if (minOffset < -0.001f) result[axis] = minOffset;
        else if (maxOffset > 0.001f) result[axis] = maxOffset;
    }
    offset = Vector2(result[0], result[1]);
    return offset;
}

void ScrollView::SetContentPosition(Vector2 position) {
    RectTransform* rect = content.Get();
    if (rect == nullptr) return;
    const Vector2 current = rect->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) rect->SetAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    RectTransform* rect = content.Get();
    RectTransform* view = Viewport();
    if (!IsActiveAndEnabled() || rect == nullptr || view == nullptr) return;
    Vector2 local;
    if (!detail::PointerInRect(*view, data, local)) return;
    pointerStart_ = local;
    contentStart_ = rect->AnchoredPosition();
    // A drag begun by another pointer takes over, and the earlier pointer's events are then
    // ignored.
    dragPointer_ = data.pointerId;
    dragging_ = true;
    hasPrevious_ = false;
}

void ScrollView::OnDrag(PointerEventData& data) {
    RectTransform* rect = content.Get();
    RectTransform* view = Viewport();
    if (!dragging_ || data.pointerId != dragPointer_ || !IsActiveAndEnabled() || rect == nullptr || view == nullptr)
        return;
    Vector2 local;
    if (!detail::PointerInRect(*view, data, local)) return;
    // The position is worked out from the drag's start, not from the last event, so overshoot is
    // remembered. If the content is stopped at 50 while the pointer has moved 80, moving the
    // pointer back to 60 still leaves it at 50.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 current = rect->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    position = position + OffsetFor(position - current);
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
    // The velocity is left as it is, so AfterUpdate can carry the content on.
    if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::OnAfterLoad() {
    if (!(decelerationRate >= 0 && decelerationRate <= 1))
        throw ContentError(fmt::format("{}: field 'decelerationRate' must be in [0, 1], not {}", Describe(),
                                       decelerationRate));
}

void ScrollView::OnDisable() {
    dragging_ = false;
    hasPrevious_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollView::AfterUpdate() {
    RectTransform* rect = content.Get();
    if (rect == nullptr) return;
    const float dt = Time::UnscaledDeltaTime();
    // A frame without elapsed time is skipped, as the velocity below is divided by dt.
    if (!(dt > 0)) return;
    Vector2 position = rect->AnchoredPosition();
    const Vector2 offset = OffsetFor(Vector2::Zero());
    if (!dragging_ && (!(offset == Vector2::Zero()) || !(velocity_ == Vector2::Zero()))) {
        float speed[2] = {velocity_.x, velocity_.y};
        float at[2] = {position.x, position.y};
        const bool enabled[2] = {horizontal, vertical};
        for (int axis = 0; axis < 2; ++axis) {
            // This drops the speed only; the clamp below still applies on an enabled axis when
            // inertia is off.
            if (!enabled[axis] || !inertia) {
                speed[axis] = 0;
                continue;
            }
            // Raising the rate to dt makes the decay independent of frame length: two frames of
            // 0.05 slow the content as much as one of 0.1. At rate 0.135 and dt 0.1 the factor is
            // about 0.82, so a speed of 1000 becomes about 819 and moves the content about 82
            // units. Rate 0 stops it at once and rate 1 never slows it.
            speed[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(speed[axis]) < 1) speed[axis] = 0;
            at[axis] += speed[axis] * dt;
        }
        Vector2 moved(at[0], at[1]);
        const Vector2 clamp = OffsetFor(moved - position);
        if (clamp.x != 0) speed[0] = 0;
        if (clamp.y != 0) speed[1] = 0;
        velocity_ = Vector2(speed[0], speed[1]);
        SetContentPosition(moved + clamp);
    }
    const Vector2 now = rect->AnchoredPosition();
    // The velocity moves towards the measured one by a share of dt * 10, which evens out jerky
    // input: at dt 0.02, a velocity of 0 and a measured 500 give 100. The position is read after
    // clamping, so pushing against an edge builds up no speed there.
    if (dragging_ && inertia && hasPrevious_) {
        const Vector2 follow = (now - previous_) / dt;
        velocity_ = Vector2::Lerp(velocity_, follow, dt * 10);
    }
    // Recorded outside drags as well, so the next measurement covers just one step.
    previous_ = now;
    hasPrevious_ = true;
}

} // namespace engine

ENGINE_ENUM(engine::ScrollMovement, "Engine.ScrollMovement", Unrestricted, Clamped);
ENGINE_TYPE(engine::ScrollView, "Engine.ScrollView", engine::Component, FIELD(content), FIELD(horizontal),
            FIELD(vertical), FIELD(movementType), FIELD(inertia), FIELD(decelerationRate));
