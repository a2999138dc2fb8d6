#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// How a grid decides its column count.
enum class GridConstraint {
    Flexible,         // as many columns as fit the group's width (at least one)
    FixedColumnCount, // constraintCount columns
};

// Places the children in cells of one size, row by row from the upper-left corner: child k sits
// in column k % columns, row k / columns, skipping inactive children (they take no cell). Each
// child is resized to the cell.
class GridLayout : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize; }
    // ArgumentError for a negative or non-finite size.
    void SetCellSize(Vector2 value);
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value);
    GridConstraint Constraint() const { return constraint; }
    void SetConstraint(GridConstraint value);
    int ConstraintCount() const { return constraintCount; }
    // ArgumentError below 1.
    void SetConstraintCount(int value);

    // The columns the layout uses for `childCount` placed children with the current width.
    int ColumnCount(size_t childCount) const;
    Vector2 PreferredSize() const override;

    // Checks the content values (ContentError naming the field).
    void OnAfterLoad() override;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

protected:
    void ArrangeChildren(const std::vector<RectTransform*>& children) override;
};

} // namespace engine
