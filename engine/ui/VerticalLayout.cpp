/*
 * Measures and places children in one column. PreferredSize and ArrangeChildren must add heights,
 * spacing and padding alike, or the group's reported size would not match where its children end
 * up.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/Registration.h"

namespace engine {

void VerticalLayout::SetSpacing(float value) {
    // Checked before the assignment, so a refused value leaves the old spacing in place.
    RequireFinite("spacing", value, false);
    if (value == spacing) return;
    spacing = value;
    MarkDirty();
}

Vector2 VerticalLayout::PreferredSize() const {
    float width = 0;
    float height = 0;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (size_t k = 0; k < children.size(); ++k) {
        const Vector2 size = children[k]->Size();
        if (size.x > width) width = size.x;
        // Spacing goes between children only: heights 20 and 30 with spacing 5 give 55, before
        // padding.
        height += size.y + (k > 0 ? spacing : 0.0f);
    }
    return Vector2(padding.left + padding.right + width, padding.top + padding.bottom + height);
}

void VerticalLayout::ArrangeChildren(const std::vector<RectTransform*>& children) {
    float top = padding.top;
    for (RectTransform* child : children) {
        const Vector2 size = child->Size();
        PlaceChild(*child, Vector2(padding.left, top), size);
        top += size.y + spacing;
    }
}

// Spacing is a public registered field, so a loaded value need not have passed the check in
// SetSpacing.
void VerticalLayout::OnAfterLoad() {
    RequireFinite("spacing", spacing, true);
    RequireFinite("padding.left", padding.left, true);
    RequireFinite("padding.right", padding.right, true);
    RequireFinite("padding.top", padding.top, true);
    RequireFinite("padding.bottom", padding.bottom, true);
}

} // namespace engine

ENGINE_TYPE(engine::VerticalLayout, "Engine.VerticalLayout", engine::LayoutGroup, FIELD(spacing));
