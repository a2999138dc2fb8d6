/*
 * Works out how many columns a grid has, how much room its children need and where each child
 * goes. ColumnCount is the shared step: PreferredSize and ArrangeChildren both divide by its
 * result, so it has to be at least 1 and the two agree on the row count. The setters validate,
 * store and mark the layout dirty only on a real change, while OnAfterLoad applies the same limits
 * to values loaded from content.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void GridLayout::SetCellSize(Vector2 value) {
    RequireFiniteNotNegative("cellSize.x", value.x, false);
    RequireFiniteNotNegative("cellSize.y", value.y, false);
    if (value == cellSize) return;
    cellSize = value;
    MarkDirty();
}

// Only finiteness is required: a negative spacing is accepted and makes neighbouring cells
// overlap.
void GridLayout::SetSpacing(Vector2 value) {
    RequireFinite("spacing.x", value.x, false);
    RequireFinite("spacing.y", value.y, false);
    if (value == spacing) return;
    spacing = value;
    MarkDirty();
}

void GridLayout::SetConstraint(GridConstraint value) {
    if (value == constraint) return;
    constraint = value;
    MarkDirty();
}

void GridLayout::SetConstraintCount(int value) {
    if (value < 1)
        throw ArgumentError(fmt::format("{}: the constraint count must be at least 1, not {}", Describe(), value));
    if (value == constraintCount) return;
    constraintCount = value;
    MarkDirty();
}

int GridLayout::ColumnCount(size_t childCount) const {
    // The field is public and can be written without the setter, so a count below 1 is read as 1
    // here to keep the callers' divisions valid.
    if (constraint == GridConstraint::FixedColumnCount) return constraintCount < 1 ? 1 : constraintCount;
    const RectTransform* own = Owner().GetComponent<RectTransform>();
    const float width = own != nullptr ? own->Size().x : 0.0f;
    const float step = cellSize.x + spacing.x;
    // n columns need n cells but only n - 1 gaps, so one extra gap is added to the room and the
    // whole is divided by cell plus gap. Width 320 without padding, cells of 100 and spacing 10:
    // room 330, step 110, 3 columns. The small tolerance in the division keeps rounding from
    // losing a column that fits exactly.
    const float room = width - padding.left - padding.right + spacing.x;
    // A cell step of zero fits any number of columns: one row holds them all.
    double fit = step > 0 ? std::floor((room + 0.001f) / step) : static_cast<double>(childCount);
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 1.
    if (!(fit >= 1)) fit = 1;
    if (fit > static_cast<double>(childCount) && childCount > 0) fit = static_cast<double>(childCount);
    // Bounds the value before the cast, since converting a double outside int's range is
    // undefined.
    if (fit > 1e6) fit = 1e6;
    return static_cast<int>(fit);
}

Vector2 GridLayout::PreferredSize() const {
    const size_t count = LayoutChildren().size();
    // Returning early also protects the unsigned used - 1 and rows - 1 below, which would wrap
    // around at zero.
    if (count == 0) return Vector2(padding.left + padding.right, padding.top + padding.bottom);
    const size_t columns = static_cast<size_t>(ColumnCount(count));
    const size_t used = count < columns ? count : columns;
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const size_t rows = (count + columns - 1) / columns;
    return Vector2(padding.left + padding.right + static_cast<float>(used) * cellSize.x +
                       static_cast<float>(used - 1) * spacing.x,
                   padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(rows - 1) * spacing.y);
}

void GridLayout::ArrangeChildren(const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const size_t columns = static_cast<size_t>(ColumnCount(children.size()));
    for (size_t k = 0; k < children.size(); ++k) {
        // With 3 columns, child 4 lands in column 1, row 1; cells of 100 and spacing 10 put it at
        // (110, 110) plus the padding.
        const float column = static_cast<float>(k % columns);
        const float row = static_cast<float>(k / columns);
        PlaceChild(*children[k],
                   Vector2(padding.left + column * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y)),
                   cellSize);
    }
}

void GridLayout::OnAfterLoad() {
    const bool fromContent = true;
    RequireFiniteNotNegative("cellSize.x", cellSize.x, fromContent);
    RequireFiniteNotNegative("cellSize.y", cellSize.y, fromContent);
    RequireFinite("spacing.x", spacing.x, fromContent);
    RequireFinite("spacing.y", spacing.y, fromContent);
    RequireFinite("padding.left", padding.left, fromContent);
    RequireFinite("padding.right", padding.right, fromContent);
    RequireFinite("padding.top", padding.top, fromContent);
    RequireFinite("padding.bottom", padding.bottom, fromContent);
    if (constraintCount < 1)
        throw ContentError(
            fmt::format("{}: field 'constraintCount' must be at least 1, not {}", Describe(), constraintCount));
}

} // namespace engine

ENGINE_ENUM(engine::GridConstraint, "Engine.GridConstraint", Flexible, FixedColumnCount);
ENGINE_TYPE(engine::GridLayout, "Engine.GridLayout", engine::LayoutGroup, FIELD(cellSize), FIELD(spacing),
            FIELD(constraint), FIELD(constraintCount));
