#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Object;

enum class RectAxis { Horizontal, Vertical };

// A component that arranges the rectangles of its object's children: a layout group. The UI
// rebuild calls SetLayout on the controllers of every object whose layout was marked dirty
// (RectTransform::MarkLayoutDirty / MarkLayoutDirtyAt), parents before children, before the
// graphics rebuild their vertex data. A controller marks itself when its own settings change
// and when it is enabled; the rect transforms of its children mark it when they are enabled,
// disabled or resized. Positions a controller writes are ordinary anchored positions.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
};

// The rectangle of a UI object. It does not replace the object's transform: it computes the
// object's local position from the parent's rectangle, and local rotation and scale stay the
// object's own.
//
// The rule, per axis, with the parent's rectangle P (its local rect: size and min corner):
//   size                  = P.size * (anchorMax - anchorMin) + sizeDelta
//   anchor reference      = P.min + P.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   local position (x, y) = anchor reference + anchoredPosition
// so the pivot sits at the point of the anchor rectangle at the pivot's proportion, moved by the
// anchored position; z is the anchored position's z. An object without a parent rectangle uses
// a zero-size parent at its parent's origin, except the rectangle of an overlay or camera
// canvas, which is the screen in pixels with its pivot at the centre (see Canvas). With both
// anchors at an overlay canvas's bottom-left corner the anchored position is the screen point.
//
// The anchored position is read back from the local position, so code that moves the object
// directly (SetLocalPosition) moves its anchored position too. When a rectangle changes size,
// its children keep their anchored positions and follow the rule.
class RectTransform : public Component, public AnchoredTarget {
public:
    using Axis = RectAxis;

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    // Sets both anchors at once, keeping the anchored position.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);

    Vector2 AnchoredPosition() const override;
    void SetAnchoredPosition(Vector2 position) override;
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 position);

    Vector2 SizeDelta() const override { return sizeDelta; }
    void SetSizeDelta(Vector2 size) override;

    // Offsets of the rectangle's corners from the anchor corners (min: lower-left).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space, relative to the pivot.
    Rect LocalRect() const;
    Vector2 Size() const;
    // Makes the size along one axis `size` without touching the anchors (sizeDelta changes).
    void SetSizeKeepingAnchors(Axis axis, float size);

    // The rect transform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Asks the coming UI rebuild to re-layout the layout group of this rectangle's parent.
    void MarkLayoutDirty();
    // Asks the coming UI rebuild to run the layout controllers on `object`.
    static void MarkLayoutDirtyAt(Object& object);
    // Runs the layout controllers on this object now, then those of its children.
    void ForceLayoutNow();

    void OnAfterLoad() override;
    void OnBeforeStore() override;
    void OnEnable() override;
    void OnDisable() override;

    // Content fields (the anchored position is applied to the local position when loaded).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 anchoredPosition;

private:
    friend class Canvas;
    friend class UiModule;
    friend class RectUtility;
    // The object's world-to-local matrix, cached while its transform stamp holds.
    const Matrix4x4& WorldToLocal() const;
    // The parent's rectangle size and min corner as this rectangle sees it.
    void ParentFrame(Vector2& size, Vector2& min) const;
    Vector2 ReferencePoint() const;
    // Writes the local position from an anchored position, remembering the reference used.
    void Place(Vector2 anchored);
    // After this rectangle's size changed: children keep their anchored positions.
    void PropagateResize();
    template <typename F>
    void ChangeKeepingPosition(F&& change);

    mutable const Object* refParent_ = nullptr;
    mutable bool refValid_ = false;
    mutable Vector2 ref_;
    mutable const Object* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable uint64_t matrixStamp_ = ~uint64_t{0};
    mutable Matrix4x4 worldToLocal_;
};

} // namespace engine
