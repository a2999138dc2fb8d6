#include "ControlsSupport.h"

#include "engine/core/Errors.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/VerticalLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using controlstest::UiScene;

namespace {

struct Grid : UiScene {
    GridLayout& grid;
    std::vector<RectTransform*> cells;

    explicit Grid(int count) : grid(Box("Grid", canvas, 0, 0, 400, 400).Owner().AddComponent<GridLayout>()) {
        for (int i = 0; i < count; ++i) {
            std::string name = "Cell" + std::to_string(i);
            cells.push_back(&Box(name.c_str(), grid.Owner(), 999, 999, 10, 10, Vector2(0.5f, 0.5f)));
        }
    }
};

} // namespace

TEST(ControlsGridLayout, PlacesActiveChildrenRowByRowAtTheRebuild) {
    Grid ui(6);
    ui.grid.SetCellSize(Vector2(100, 50));
    ui.grid.SetSpacing(Vector2(10, 5));
    ui.grid.SetPadding(LayoutPadding{7, 0, 3, 0});
    ui.grid.SetConstraint(GridConstraint::FixedColumnCount);
    ui.grid.SetConstraintCount(3);
    ui.cells[1]->Owner().SetActive(false);

    EXPECT_EQ(ui.cells[0]->AnchoredPosition(), Vector2(999, 999)) << "layout waits for the rebuild";
    ui.Step();

    // Anchored at the grid's upper-left corner; pivots at the centre of 100 x 50 cells.
    struct Expect {
        int cell;
        Vector2 position;
    };
    const std::vector<Expect> expected = {
        {0, {57, -28}},  // column 0, row 0
        {2, {167, -28}}, // column 1: the inactive cell 1 takes no place
        {3, {277, -28}}, // column 2
        {4, {57, -83}},  // row 1
        {5, {167, -83}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.cell);
        EXPECT_EQ(ui.cells[e.cell]->AnchoredPosition(), e.position);
        EXPECT_EQ(ui.cells[e.cell]->Size(), Vector2(100, 50));
        EXPECT_EQ(ui.cells[e.cell]->AnchorMin(), Vector2(0, 1));
    }
    EXPECT_EQ(ui.cells[1]->AnchoredPosition(), Vector2(999, 999));
    EXPECT_EQ(ui.grid.PreferredSize(), Vector2(7 + 320, 3 + 105));

    // Activating the skipped cell re-lays the grid out in that frame's rebuild.
    ui.cells[1]->Owner().SetActive(true);
    ui.Step();
    EXPECT_EQ(ui.cells[1]->AnchoredPosition(), Vector2(167, -28));
    EXPECT_EQ(ui.cells[5]->AnchoredPosition(), Vector2(277, -83));
}

TEST(ControlsGridLayout, FlexibleColumnsFitTheWidthAndBadSettingsAreRefused) {
    Grid ui(5);
    ui.grid.SetCellSize(Vector2(100, 100));
    ui.grid.SetSpacing(Vector2(50, 0));
    // 400 wide: 100 + 50 + 100 + 50 + 100 fits three columns, a fourth would not.
    EXPECT_EQ(ui.grid.ColumnCount(5), 3);
    ui.grid.LayoutNow();
    EXPECT_EQ(ui.cells[3]->AnchoredPosition(), Vector2(50, -150));

    EXPECT_THROW(ui.grid.SetConstraintCount(0), ArgumentError);
    EXPECT_THROW(ui.grid.SetCellSize(Vector2(-1, 10)), ArgumentError);
    EXPECT_THROW(ui.grid.SetSpacing(Vector2(std::nanf(""), 0)), ArgumentError);
    EXPECT_EQ(ui.grid.ConstraintCount(), 2);
    EXPECT_EQ(ui.grid.CellSize(), Vector2(100, 100));

    // A cell step of zero cannot divide the width: every cell goes in one row.
    ui.grid.SetCellSize(Vector2(0, 0));
    ui.grid.SetSpacing(Vector2(0, 0));
    EXPECT_EQ(ui.grid.ColumnCount(5), 5);
}

TEST(ControlsVerticalLayout, StepsByChildHeightPlusSpacingAndCanFitItsHeight) {
    UiScene ui;
    RectTransform& strip = ui.Box("Strip", ui.canvas, 0, 0, 600, 100);
    VerticalLayout& layout = strip.Owner().AddComponent<VerticalLayout>();
    layout.SetSpacing(20);
    layout.SetPadding(LayoutPadding{10, 0, 5, 5});
    layout.SetFitsHeight(true);
    RectTransform& first = ui.Box("First", strip.Owner(), 0, 0, 500, 300);
    RectTransform& second = ui.Box("Second", strip.Owner(), 0, 0, 500, 300);
    RectTransform& closing = ui.Box("Closing", strip.Owner(), 0, 0, 200, 80, Vector2(0.5f, 0.5f));
    ui.Step();

    EXPECT_EQ(first.AnchoredPosition(), Vector2(10, -305)); // bottom-left pivot: top edge at -5
    EXPECT_EQ(second.AnchoredPosition(), Vector2(10, -625)); // one step (300 + 20) further down
    EXPECT_EQ(closing.AnchoredPosition(), Vector2(110, -685));
    EXPECT_EQ(second.Size(), Vector2(500, 300)) << "children keep their own size";
    EXPECT_EQ(strip.Size().y, 5 + 300 + 20 + 300 + 20 + 80 + 5);

    // A child that grows pushes the ones below it at the next rebuild, and the strip fits again.
    first.SetSizeDelta(Vector2(500, 400));
    ui.Step();
    EXPECT_EQ(second.AnchoredPosition(), Vector2(10, -725));
    EXPECT_EQ(strip.Size().y, 5 + 400 + 20 + 300 + 20 + 80 + 5);
}
