/*
 * Turns anchors, pivot and size delta into the owner object's local position, measured against the
 * parent's rectangle. The local position is the live state; the anchored position is its distance
 * from a remembered reference point, ref_. The setters for anchors, pivot and size go through
 * ChangeKeepingPosition, which records the references below, applies the change and then places
 * this object and its descendants again. Layout requests are queued in UiModule, while
 * ForceLayoutNow walks the tree at once.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

RectTransform* RectOf(const Object& object) { return object.GetComponent<RectTransform>(); }

} // namespace

// The lookup is cached per parent object. The owner check rejects a cached component that does not
// belong to this parent, and a null result is looked up again on the next call, so a rectangle
// added to the parent later is found.
RectTransform* RectTransform::ParentRect() const {
    const Object* parent = Owner().Parent();
    if (parent == nullptr) return nullptr;
    if (parentSeen_ == parent) {
        RectTransform* cached = parentRect_.Get();
        if (cached != nullptr && &cached->Owner() == parent) return cached;
    }
    RectTransform* found = RectOf(*parent);
    parentSeen_ = parent;
    parentRect_ = found;
    return found;
}

const Matrix4x4& RectTransform::WorldToLocal() const {
    uint64_t stamp = Owner().TransformStamp();
    if (stamp != matrixStamp_) {
        worldToLocal_ = Owner().WorldToLocal();
        matrixStamp_ = stamp;
    }
    return worldToLocal_;
}

void RectTransform::ParentFrame(Vector2& size, Vector2& min) const {
    if (RectTransform* parent = ParentRect()) {
        size = parent->Size();
        min = Vector2(-parent->pivot.x * size.x, -parent->pivot.y * size.y);
    } else {
        size = Vector2::Zero();
        min = Vector2::Zero();
    }
}

// With a parent 200 wide and pivot 0.5, min.x is -100; anchors 0.25 to 0.75 and an own pivot of 0
// give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::ReferencePoint() const {
    Vector2 size, min;
    ParentFrame(size, min);
    return Vector2(min.x + size.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                   min.y + size.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y));
}

Vector2 RectTransform::Size() const {
    Vector2 size, min;
    ParentFrame(size, min);
    return Vector2(size.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, size.y * (anchorMax.y - anchorMin.y) + sizeDelta.y);
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return Rect(Vector2(-pivot.x * size.x, -pivot.y * size.y), size);
}

// The reference is renewed here only when it is unset or the parent object differs. After the
// parent's size changes it still holds the old point, which lets PropagateResize recover the
// anchored position from before the change.
Vector2 RectTransform::AnchoredPosition() const {
    const Object* parent = Owner().Parent();
    if (!refValid_ || refParent_ != parent) {
        ref_ = ReferencePoint();
        refParent_ = parent;
        refValid_ = true;
    }
    Vector3 local = Owner().LocalPosition();
    return Vector2(local.x - ref_.x, local.y - ref_.y);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 anchored = AnchoredPosition();
    return Vector3(anchored.x, anchored.y, Owner().LocalPosition().z);
}

// Unlike SetAnchoredPosition, this computes a new reference on every call, so it must run after
// the change it accounts for.
void RectTransform::Place(Vector2 anchored) {
    ref_ = ReferencePoint();
    refParent_ = Owner().Parent();
    refValid_ = true;
    Vector3 local = Owner().LocalPosition();
    Vector3 placed(ref_.x + anchored.x, ref_.y + anchored.y, local.z);
    if (!(placed == local)) Owner().SetLocalPosition(placed);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    AnchoredPosition(); // settles the reference point
    Vector3 local = Owner().LocalPosition();
    Vector3 placed(ref_.x + position.x, ref_.y + position.y, local.z);
    if (!(placed == local)) Owner().SetLocalPosition(placed);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    AnchoredPosition();
    Vector3 placed(ref_.x + position.x, ref_.y + position.y, position.z);
    if (!(placed == Owner().LocalPosition())) Owner().SetLocalPosition(placed);
}

namespace {

// Makes every rectangle below `object` remember its reference point in the current frame, so a
// resize can keep their anchored positions.
void PrimeBelow(const Object& object) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = object.Child(i);
        // An object without a rectangle ends the descent: rectangles under it see a zero-size
        // parent and do not depend on the sizes above.
        if (RectTransform* rect = RectOf(child)) {
            rect->AnchoredPosition();
            PrimeBelow(child);
        }
    }
}

} // namespace

void RectTransform::PropagateResize() {
    const Object& owner = Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        Object& child = owner.Child(i);
        if (RectTransform* rect = RectOf(child)) {
            // The argument is evaluated with the old reference before Place renews it. Take a
            // child anchored to the right edge of a centred-pivot parent that grows from 100 to
            // 200: reference 50 and local 40 give -10, then reference 100 gives local 90.
            rect->Place(rect->AnchoredPosition());
            rect->PropagateResize();
        }
    }
}

template <typename F>
void RectTransform::ChangeKeepingPosition(F&& change) {
    // The anchored position and the references below must be read before change() runs, since they
    // depend on the fields it writes. Place and PropagateResize must follow it to use the new
    // values.
    Vector2 anchored = AnchoredPosition();
    PrimeBelow(Owner());
    change();
    Place(anchored);
    PropagateResize();
    if (Engine::Exists()) UiModule::Get().Touch();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == anchorMin) return;
    ChangeKeepingPosition([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax) return;
    ChangeKeepingPosition([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin && max == anchorMax) return;
    ChangeKeepingPosition([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot) return;
    ChangeKeepingPosition([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == sizeDelta) return;
    ChangeKeepingPosition([&] { sizeDelta = size; });
    // A layout above places its children by their sizes; its own writes need no second pass.
    Object* parent = Owner().Parent();
    if (parent != nullptr && Engine::Exists() && !Engine::Current().IsShutDown() &&
        UiModule::Get().layingOut_ != parent)
        MarkLayoutDirtyAt(*parent);
}

// With anchored position 10, sizeDelta 100 and pivot 0.5 the result is 10 - 50 = -40. OffsetMax
// gives 60, so the two differ by sizeDelta.
Vector2 RectTransform::OffsetMin() const {
    Vector2 anchored = AnchoredPosition();
    return Vector2(anchored.x - sizeDelta.x * pivot.x, anchored.y - sizeDelta.y * pivot.y);
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 anchored = AnchoredPosition();
    return Vector2(anchored.x + sizeDelta.x * (1 - pivot.x), anchored.y + sizeDelta.y * (1 - pivot.y));
}

// Moves the lower-left corner and leaves OffsetMax alone. Raising the offset from -40 to -20 at
// pivot 0.5 shrinks sizeDelta from 100 to 80 and shifts the anchored position from 10 to 20, so
// the upper offset stays 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 change = offset - OffsetMin();
    Vector2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta - change);
    SetAnchoredPosition(Vector2(anchored.x + change.x * (1 - pivot.x), anchored.y + change.y * (1 - pivot.y)));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    Vector2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta + change);
    SetAnchoredPosition(Vector2(anchored.x + change.x * pivot.x, anchored.y + change.y * pivot.y));
}

// Solves the size rule for sizeDelta: under a parent 200 wide, with anchors 0 and 1, a size of 150
// needs a delta of -50.
void RectTransform::SetSizeKeepingAnchors(Axis axis, float size) {
    Vector2 parentSize, min;
    ParentFrame(parentSize, min);
    Vector2 delta = sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        delta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = LocalRect();
    const Object& owner = Owner();
    corners[0] = owner.TransformPoint(Vector3(r.x, r.y, 0));
    corners[1] = owner.TransformPoint(Vector3(r.x, r.y + r.height, 0));
    corners[2] = owner.TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0));
    corners[3] = owner.TransformPoint(Vector3(r.x + r.width, r.y, 0));
}

void RectTransform::MarkLayoutDirty() {
    if (Object* parent = Owner().Parent()) MarkLayoutDirtyAt(*parent);
}

void RectTransform::MarkLayoutDirtyAt(Object& object) {
    // Nothing to lay out once the engine is going away (objects disabled by the shutdown).
    if (!Engine::Exists() || Engine::Current().IsShutDown()) return;
    UiModule::Get().QueueLayout(object);
}

namespace {

// An inactive object ends the walk for its whole subtree. Controllers run before the children are
// visited, because they may set the sizes that the children's own controllers work from.
void LayoutTree(Object& object) {
    if (!object.IsActiveInHierarchy()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(&component)) controller->SetLayout();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) LayoutTree(object.Child(i));
}

} // namespace

void RectTransform::ForceLayoutNow() { LayoutTree(Owner()); }

// The loaded anchors may not match a reference taken earlier, so it is dropped before the loaded
// position is applied.
void RectTransform::OnAfterLoad() {
    refValid_ = false;
    SetAnchoredPosition3D(anchoredPosition);
}

// The field is not updated as the object moves, so it is refreshed from the local position before
// storing.
void RectTransform::OnBeforeStore() { anchoredPosition = AnchoredPosition3D(); }

void RectTransform::OnEnable() { MarkLayoutDirty(); }

void RectTransform::OnDisable() { MarkLayoutDirty(); }

} // namespace engine

ENGINE_TYPE(engine::RectTransform, "Engine.RectTransform", engine::Component, FIELD(anchorMin), FIELD(anchorMax),
            FIELD(pivot), FIELD(sizeDelta), FIELD(anchoredPosition));
