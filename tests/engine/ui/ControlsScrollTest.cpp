/*
 * Checks how scroll views and snapping lists move their content, by playing scripted pointer input
 * and stepping an engine frame by frame. Two fixtures build on the same scene base: one puts a
 * tall content in a viewport, the other lines up four panels with a toggle each. A test sets a
 * position or velocity, or plays an input timeline, then steps an exact number of frames and reads
 * the result. The step counts matter, because a press, each move and the release take a frame of
 * their own, and one frame more or less lands in another phase of the gesture.
 */
#include "ControlsSupport.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnappingScrollList.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using controlstest::kFrame;
using controlstest::UiScene;
using ::testing::ElementsAre;

namespace {

// A 400 x 400 viewport at (100, 100) on the screen showing the top of a 400 x 2000 content:
// scrolling down raises the content's anchored y, from 0 up to 1600.
struct Strip : UiScene {
    RectTransform& view;
    RectTransform& content;
    ScrollView& scroll;

    // The content is pinned by its top-left corner to the viewport's, so y = 0 lines up the top
    // edges and y = 2000 - 400 = 1600 the bottom ones. It starts at 500, so there is room to
    // scroll both ways before a bound interferes.
    Strip()
        : view(Box("View", canvas, 100, 100, 400, 400)), content(Box("Content", view.Owner(), 0, 0, 400, 2000)),
          scroll(view.Owner().AddComponent<ScrollView>()) {
        view.Owner().AddComponent<Image>();
        content.SetAnchors(Vector2(0, 1), Vector2(0, 1));
        content.SetPivot(Vector2(0, 1));
        content.SetAnchoredPosition(Vector2(0, 500));
        scroll.SetContent(&content);
    }
};

} // namespace

TEST(ControlsScrollView, InertiaDecaysByTheRateToThePowerOfTheFrameTime) {
    struct Case {
        float rate;
        double frame;
        int frames;
    };
    const std::vector<Case> cases = {{0.135f, kFrame, 1}, {0.135f, 1.0 / 16, 1}, {0.5f, kFrame, 1}, {0.135f, kFrame, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", dt " << c.frame << ", frames " << c.frames);
        Strip ui;
        ui.scroll.SetDecelerationRate(c.rate);
        ui.scroll.SetVelocity(Vector2(0, 800));
        float velocity = 800;
        float y = 500;
        for (int i = 0; i < c.frames; ++i) {
            ui.engine.Step(c.frame);
            // The expected values repeat the order under test: velocity decays first, then moves
            // the content. With rate 0.135 and a frame of 1/16 s, 800 becomes about 705.9, and y
            // goes from 500 to about 544.1. Moving before decaying would give 550.
            velocity *= std::pow(c.rate, static_cast<float>(c.frame));
            y += velocity * static_cast<float>(c.frame);
        }
        EXPECT_NEAR(ui.scroll.Velocity().y, velocity, 1e-3);
        EXPECT_NEAR(ui.content.AnchoredPosition().y, y, 1e-3);
        EXPECT_EQ(ui.scroll.Velocity().x, 0);
    }
}

TEST(ControlsScrollView, ClampedContentStopsAtItsBoundsAndSlowSpeedsStop) {
    Strip ui;
    // Only 10 units remain to the end at 1600, less than one frame covers at this speed, so the
    // step must both clamp the position and drop the velocity.
    ui.content.SetAnchoredPosition(Vector2(0, 1590));
    ui.scroll.SetVelocity(Vector2(0, 2000));
    ui.Step();
    EXPECT_EQ(ui.content.AnchoredPosition().y, 1600);
    EXPECT_EQ(ui.scroll.Velocity(), Vector2::Zero());

    // Content pushed out of bounds from code comes back at the next frame.
    ui.content.SetAnchoredPosition(Vector2(30, -200));
    // The offset is the correction to add, not the overshoot: 30 - 30 = 0 and -200 + 200 = 0. The
    // content is as wide as the viewport, so 0 is the only x within bounds.
    EXPECT_EQ(ui.scroll.BoundsOffset(), Vector2(-30, 200));
    ui.Step();
    EXPECT_EQ(ui.content.AnchoredPosition(), Vector2(0, 0));

    // Below one unit per second the content stops.
    ui.content.SetAnchoredPosition(Vector2(0, 500));
    ui.scroll.SetVelocity(Vector2(0, 1.05f)); // 0.93 after a sixteenth of a second
    ui.engine.Step(1.0 / 16);
    EXPECT_EQ(ui.scroll.Velocity(), Vector2::Zero());
    // Exactly 500, so the frame that finds the speed too low must not move the content by the last
    // bit of it.
    EXPECT_EQ(ui.content.AnchoredPosition().y, 500);

    EXPECT_THROW(ui.scroll.SetDecelerationRate(1.5f), ArgumentError);
    EXPECT_THROW(ui.scroll.SetVelocity(Vector2(INFINITY, 0)), ArgumentError);
}

TEST(ControlsScrollView, DraggingMovesTheContentByThePointersMovement) {
    Strip ui;
    ui.scroll.SetMovement(ScrollMovement::Unrestricted);
    ui.scroll.SetHorizontal(false);
    // Drag begins past the 10-pixel threshold at (350, 400); from there the content follows.
    ui.Play(InputTimeline().Drag(0, Vector2(300, 300), Vector2(500, 700), 4));
    ui.Step(2);
    EXPECT_TRUE(ui.scroll.IsDragging());
    EXPECT_EQ(ui.content.AnchoredPosition(), Vector2(0, 500));
    ui.Step(3);
    EXPECT_TRUE(ui.scroll.IsDragging());
    EXPECT_EQ(ui.content.AnchoredPosition(), Vector2(0, 800)) << "x stays: horizontal scrolling is off";
    EXPECT_GT(ui.scroll.Velocity().y, 0);

    ui.Step(); // released: inertia carries on
    EXPECT_FALSE(ui.scroll.IsDragging());
    EXPECT_GT(ui.content.AnchoredPosition().y, 800);

    // A disabled scroll view takes no drag and does not move.
    ui.scroll.SetEnabled(false);
    // Taken after disabling, while inertia from the earlier drag is still present, so the
    // comparison also shows that leftover velocity does not move a disabled view.
    const Vector2 rest = ui.content.AnchoredPosition();
    ui.Play(InputTimeline().Drag(0, Vector2(300, 300), Vector2(300, 700), 4));
    // Six frames cover the press, four moves and the release.
    ui.Step(6);
    EXPECT_FALSE(ui.scroll.IsDragging());
    EXPECT_EQ(ui.content.AnchoredPosition(), rest);
}

TEST(ControlsScrollView, ClampedDragStopsAtTheEnd) {
    Strip ui;
    ui.content.SetAnchoredPosition(Vector2(0, 0));
    // The drag starts after the first move of 100, and the other two would pull y to -200. Four
    // frames stop before the release, so the clamp is checked while the pointer is still held.
    ui.Play(InputTimeline().Drag(0, Vector2(300, 450), Vector2(300, 150), 3));
    ui.Step(4);
    EXPECT_EQ(ui.content.AnchoredPosition(), Vector2(0, 0)) << "dragging down at the top moves nothing";
}

namespace {

// Four 500 x 300 panels behind a 500 x 300 list at the screen's bottom-left corner.
struct Pages : UiScene {
    RectTransform& list;
    RectTransform& content;
    SnappingScrollList& snap;
    Object& dots;
    std::vector<Toggle*> toggles;
    std::vector<int> changes;

    // All panels are created at the same place; spreading them 500 apart is left to the list. The
    // step at the end lets that happen before a test reads positions.
    Pages()
        : list(Box("List", canvas, 0, 0, 500, 300)), content(Box("Content", list.Owner(), 0, 0, 500, 300)),
          snap(list.Owner().AddComponent<SnappingScrollList>()), dots(Object::Create("Dots", &canvas)) {
        list.Owner().AddComponent<Image>();
        for (int i = 0; i < 4; ++i) {
            std::string name = "Panel" + std::to_string(i);
            Box(name.c_str(), content.Owner(), 0, 0, 500, 300);
            toggles.push_back(&Object::Create("Dot", &dots).AddComponent<Toggle>());
        }
        snap.content = &content;
        snap.SetPagination(&dots);
        // The listener captures this, so a Pages object has to stay where it was built and must
        // not be copied or moved.
        snap.onPanelChanged.Add(canvas, [this](int panel) { changes.push_back(panel); });
        Step();
    }
    // Reads the toggles in panel order, so a test can compare the whole row and notice a second
    // dot left on.
    std::vector<bool> Dots() const {
        std::vector<bool> on;
        for (Toggle* toggle : toggles) on.push_back(toggle->IsOn());
        return on;
    }
};

} // namespace

TEST(ControlsSnappingScrollList, GoesToPanelsAndRaisesTheChangeWhenItSettles) {
    Pages ui;
    EXPECT_EQ(ui.snap.PanelCount(), 4);
    EXPECT_EQ(ui.snap.CurrentPanel(), 0);
    EXPECT_EQ(ui.content.Owner().Child(2).GetComponent<RectTransform>()->AnchoredPosition(), Vector2(1000, 0));
    EXPECT_THAT(ui.Dots(), ElementsAre(true, false, false, false));

    // An instant move finishes inside the call: position (-500 x 2), event and dots are all
    // checked without a frame in between.
    ui.snap.GoToPanel(2, true);
    EXPECT_EQ(ui.content.AnchoredPosition().x, -1000);
    EXPECT_THAT(ui.changes, ElementsAre(2));
    EXPECT_THAT(ui.Dots(), ElementsAre(false, false, true, false));

    ui.snap.GoToPanel(3);
    EXPECT_EQ(ui.snap.TargetPanel(), 3);
    // During a transition the target is already the new panel, while the current panel and the
    // dots' event wait for the end.
    EXPECT_EQ(ui.snap.CurrentPanel(), 2);
    ui.Step(8); // half of the 0.25 s transition
    EXPECT_TRUE(ui.snap.IsMoving());
    // Only strictly between the two panels, so the test does not depend on the easing curve.
    EXPECT_LT(ui.content.AnchoredPosition().x, -1000);
    EXPECT_GT(ui.content.AnchoredPosition().x, -1500);
    EXPECT_THAT(ui.changes, ElementsAre(2));
    ui.Step(8);
    EXPECT_FALSE(ui.snap.IsMoving());
    EXPECT_EQ(ui.content.AnchoredPosition().x, -1500);
    EXPECT_THAT(ui.changes, ElementsAre(2, 3));

    ui.snap.GoToPanel(3, true); // already there: no change
    EXPECT_THAT(ui.changes, ElementsAre(2, 3));
    EXPECT_THROW(ui.snap.GoToPanel(4), ArgumentError);
    EXPECT_THROW(ui.snap.GoToPanel(-1), ArgumentError);
}

TEST(ControlsSnappingScrollList, SwipeMovesOnePanelOnlyPastTheThreshold) {
    struct Case {
        const char* name;
        int start;
        float travel; // pointer x at release minus at press
        int expected;
    };
    const std::vector<Case> cases = {
        {"leftward past the threshold: next", 1, -150, 2},
        {"leftward exactly the threshold: next", 1, -100, 2},
        {"short swipe: back to the same panel", 1, -50, 1},
        {"rightward past the threshold: previous", 1, 150, 0},
        {"long swipe still moves one panel", 0, -400, 1},
        {"past the last panel: stays", 3, -150, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages ui;
        if (c.start != 0) ui.snap.GoToPanel(c.start, true);
        // Going to the start panel records a change of its own, which must not count as a result
        // of the swipe.
        ui.changes.clear();
        // Press, two moves and release make up the four frames stepped next. The travel of -400
        // ends at x = -150, outside the list, and must still count.
        ui.Play(InputTimeline().Drag(0, Vector2(250, 150), Vector2(250 + c.travel, 150), 2));
        ui.Step(4);
        EXPECT_EQ(ui.snap.TargetPanel(), c.expected);
        EXPECT_EQ(ui.snap.CurrentPanel(), c.start) << "the change waits until the list settles";
        EXPECT_TRUE(ui.changes.empty());
        // One frame more than the sixteen that the 0.25 s transition takes.
        ui.Step(17);
        EXPECT_EQ(ui.snap.CurrentPanel(), c.expected);
        EXPECT_EQ(ui.content.AnchoredPosition().x, -500.0f * static_cast<float>(c.expected));
        // Sliding back to the panel it came from is movement without a change, so it must raise no
        // event.
        if (c.expected != c.start) {
            EXPECT_THAT(ui.changes, ElementsAre(c.expected));
        } else {
            EXPECT_TRUE(ui.changes.empty());
        }
    }
}
