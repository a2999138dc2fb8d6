#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

// Space a layout group keeps free inside its rectangle, in its local units (pixels on an overlay
// canvas).
struct LayoutPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Base of the components that arrange their object's child rectangles. The UI rebuild runs the
// layout (SetLayout) in a frame in which it was marked dirty: when the group is enabled, when one
// of its setters changes a setting, and when a child rectangle is enabled, disabled or resized
// (see ILayoutController). The fields are the content values: code that writes them directly
// calls MarkDirty, or uses the setters, which do.
//
// A group places its active direct children with a rect transform, in sibling order, from its
// rectangle's upper-left corner (start corner upper-left). Each placed child gets both anchors
// at that corner, so what the layout writes is an ordinary anchored position (x right, y down as
// negative values) and a size delta equal to the child's size; the pivot stays the child's own.
class LayoutGroup : public Component, public ILayoutController {
public:
    LayoutPadding Padding() const { return padding; }
    void SetPadding(LayoutPadding value);
    // Whether the group resizes its own rectangle's height to what its children need.
    bool FitsHeight() const { return fitHeight; }
    void SetFitsHeight(bool value);

    // The children the layout places, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The size the placed children need, padding included.
    virtual Vector2 PreferredSize() const = 0;

    // Asks the coming UI rebuild to lay this group out.
    void MarkDirty();
    // Lays this group out now (not its children's groups: RectTransform::ForceLayoutNow does
    // the whole subtree).
    void LayoutNow() { SetLayout(); }

    void SetLayout() override;

    void OnEnable() override;

    LayoutPadding padding;
    bool fitHeight = false;

protected:
    // Places the children; the base then fits the height when asked to.
    virtual void ArrangeChildren(const std::vector<RectTransform*>& children) = 0;
    // Puts a child's upper-left corner at `offset` from the group's upper-left corner (y grows
    // downward) with the given size.
    static void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size);
    // ArgumentError (from setters) or ContentError (from content) naming this component.
    void RequireFiniteNotNegative(const char* field, float value, bool fromContent) const;
    void RequireFinite(const char* field, float value, bool fromContent) const;
};

} // namespace engine
