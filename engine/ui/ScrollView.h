#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What keeps a scroll view's content in view.
enum class ScrollMovement {
    Unrestricted, // the content goes anywhere
    Clamped,      // the content never leaves its bounds
};

// A viewport through which a larger content rectangle is dragged. The viewport is the
// content's parent rectangle (the scroll view's own object, usually). Dragging moves the
// content by the pointer's movement in the viewport's space, along the enabled axes. After a
// release the content keeps moving at its velocity, which decays by decelerationRate per
// second: each frame velocity *= decelerationRate ^ dt (unscaled time), then the content moves
// by velocity * dt; a speed below 1 unit per second stops. While dragging the velocity follows
// the content's own movement.
//
// Clamped: the content's rectangle always covers the viewport along each enabled axis (a
// content smaller than the viewport stays at the place its pivot gives it); reaching an edge
// stops the velocity on that axis. Disabling the component stops drags, inertia and clamping.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value);
    // The content's parent rectangle, or null.
    RectTransform* Viewport() const;

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    ScrollMovement Movement() const { return movementType; }
    void SetMovement(ScrollMovement value) { movementType = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    // ArgumentError outside [0, 1].
    void SetDecelerationRate(float rate);

    // Units per second along x and y.
    Vector2 Velocity() const { return velocity_; }
    // ArgumentError when not finite.
    void SetVelocity(Vector2 velocity);
    void StopMovement() { velocity_ = Vector2::Zero(); }

    // A pointer is dragging the content now.
    bool IsDragging() const { return dragging_; }

    // How far the content must move (added to its anchored position) to be within its bounds;
    // zero when Unrestricted or already inside.
    Vector2 BoundsOffset() const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnAfterLoad() override;
    void OnDisable() override;
    // Inertia and clamping, after the frame's updates.
    void AfterUpdate() override;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;

private:
    Vector2 OffsetFor(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previous_;
    int dragPointer_ = 0;
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

namespace detail {
// The screen point in `rect`'s local space through the press camera; false when it misses.
bool PointerInRect(const RectTransform& rect, const PointerEventData& data, Vector2& local);
} // namespace detail

} // namespace engine
