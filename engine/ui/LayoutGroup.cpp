/*
 * Supplies what the concrete layouts share: choosing the children, requesting a layout, placing a
 * child and checking numbers. A change calls MarkDirty, which registers the owner with the
 * RectTransform side; SetLayout later collects the children, hands them to the subclass's
 * ArrangeChildren and optionally fits the height to PreferredSize.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void LayoutGroup::SetPadding(LayoutPadding value) {
    RequireFinite("padding.left", value.left, false);
    RequireFinite("padding.right", value.right, false);
    RequireFinite("padding.top", value.top, false);
    RequireFinite("padding.bottom", value.bottom, false);
    // Assigned only after all four sides pass, so a throw leaves the old padding whole.
    padding = value;
    MarkDirty();
}

void LayoutGroup::SetFitsHeight(bool value) {
    if (value == fitHeight) return;
    fitHeight = value;
    MarkDirty();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const Object& owner = Owner();
    children.reserve(owner.ChildCount());
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        Object& child = owner.Child(i);
        // Tests the child's own flag, so an inactive ancestor does not empty the list.
        if (!child.IsActiveSelf()) continue;
        if (RectTransform* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::MarkDirty() {
    // A disabled or inactive group requests nothing; OnEnable makes the request when it comes
    // back, so changes made meanwhile are picked up.
    if (Engine::Exists() && IsActiveAndEnabled()) RectTransform::MarkLayoutDirtyAt(Owner());
}

void LayoutGroup::SetLayout() {
    std::vector<RectTransform*> children = LayoutChildren();
    ArrangeChildren(children);
    // Fitting can follow placement because the children are anchored to the upper-left corner: a
    // new height leaves their size and their distance from the top unchanged.
    if (fitHeight) {
        if (RectTransform* own = Owner().GetComponent<RectTransform>())
            own->SetSizeKeepingAnchors(RectAxis::Vertical, PreferredSize().y);
    }
}

void LayoutGroup::OnEnable() { MarkDirty(); }

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
    const Vector2 corner(0.0f, 1.0f);
    child.SetAnchors(corner, corner);
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    // The anchored position locates the pivot, not the corner, so the pivot's share of the size is
    // added and y is negated. Offset (110, 0), size 100 x 100 and a centred pivot give (160, -50).
    child.SetAnchoredPosition(Vector2(offset.x + pivot.x * size.x, -(offset.y + (1.0f - pivot.y) * size.y)));
}

void LayoutGroup::RequireFinite(const char* field, float value, bool fromContent) const {
    if (std::isfinite(value)) return;
    std::string message = fmt::format("{}: field '{}' must be finite, not {}", Describe(), field, value);
    if (fromContent) throw ContentError(message);
    throw ArgumentError(message);
}

void LayoutGroup::RequireFiniteNotNegative(const char* field, float value, bool fromContent) const {
    if (std::isfinite(value) && value >= 0) return;
    std::string message = fmt::format("{}: field '{}' must be finite and >= 0, not {}", Describe(), field, value);
    if (fromContent) throw ContentError(message);
    throw ArgumentError(message);
}

} // namespace engine

ENGINE_RECORD(engine::LayoutPadding, "Engine.LayoutPadding", FIELD(left), FIELD(right), FIELD(top), FIELD(bottom));
ENGINE_TYPE(engine::LayoutGroup, "Engine.LayoutGroup", engine::Component, FIELD(padding), FIELD(fitHeight));
