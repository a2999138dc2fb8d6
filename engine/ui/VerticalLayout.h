#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children from the top, each keeping its own size, `spacing` apart: child k's top
// edge is padding.top + (heights of the children before it) + k * spacing below the group's top
// edge, and its left edge padding.left from the left edge. With equal children the step from
// one to the next is a child's height plus the spacing.
class VerticalLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    // ArgumentError for a non-finite value.
    void SetSpacing(float value);

    Vector2 PreferredSize() const override;

    // Checks the content values (ContentError naming the field).
    void OnAfterLoad() override;

    float spacing = 0;

protected:
    void ArrangeChildren(const std::vector<RectTransform*>& children) override;
};

} // namespace engine
