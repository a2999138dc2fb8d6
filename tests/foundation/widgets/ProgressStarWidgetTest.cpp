/*
 * Drives the star progress widget in stepped game time, with three stars whose Fill images start
 * empty. StarScene builds the row, counts finish events and exposes alpha, fill and scale per
 * star. The tests call Play and then step a chosen number of frames, so each expectation sits a
 * frame or two past a phase boundary. Appearing comes first, star by star, then the fills, and the
 * finish event follows the last requested fill.
 */
#include "ButtonsSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "foundation/widgets/StarProgressWidget.h"

#include <gtest/gtest.h>

using namespace engine;
using buttonstest::UiScene;
using Pellarin::UI::Widgets::StarProgressWidget;

namespace {

struct StarScene : UiScene {
    Object& row;
    StarProgressWidget& widget;
    int finished = 0;

    // The initialiser order matters: Build uses row and returns the reference that widget binds
    // to, so row has to be declared before widget. The event is subscribed after Build, so
    // finished counts what is raised from then on.
    StarScene(bool start, bool fill) : row(Object::Create("Stars", &canvas)), widget(Build(start, fill)) {
        widget.OnPlayFinished.Add(canvas, [this] { ++finished; });
        Step();
    }
    StarProgressWidget& Build(bool start, bool fill) {
        // The row stays inactive until the references and durations are set, so the widget's first
        // enable already sees them.
        row.SetActive(false);
        StarProgressWidget& added = row.AddComponent<StarProgressWidget>();
        for (int i = 0; i < 3; ++i) {
            Object& star = ImageBox("Star", row, 100.0f * static_cast<float>(i), 0, own);
            Image& fillImage = *ImageBox("Fill", star, 0, 0, selected).GetComponent<Image>();
            fillImage.SetType(Image::Type::Filled);
            // No canvas group is given here, yet Alpha() reads through canvasGroup, so the widget
            // must have set one by then.
            added.starItems.push_back({Ref<RectTransform>(star.GetComponent<RectTransform>()), Ref<Image>(&fillImage), {}});
        }
        added.useStartAnimation = start;
        added.useFillAnimation = fill;
        added.startAnimItemDuration = 0.25f; // binary-exact steps of 1/64 s
        added.fillAnimItemDuration = 0.5f;
        row.SetActive(true);
        return added;
    }
    float Alpha(size_t i) { return widget.starItems[i].canvasGroup->Alpha(); }
    float Fill(size_t i) { return widget.starItems[i].fillImage->FillAmount(); }
    float Scale(size_t i) { return widget.starItems[i].parentTransform->Owner().LocalScale().x; }
};

} // namespace

TEST(ProgressStarWidget, StarsAppearOneAfterAnotherThenFillAndFinishOnce) {
    StarScene ui(/*start=*/true, /*fill=*/true);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ui.Alpha(i), 0.0f); // hidden from creation
    ui.widget.Play(2);
    EXPECT_EQ(ui.widget.FilledStarCount(), 2);
    EXPECT_EQ(ui.Scale(0), 2.0f);
    EXPECT_NEAR(ui.widget.starItems[0].parentTransform->Owner().LocalEulerAngles().z, 60.0f, 1e-3f);

    // 8 frames are 0.125 s of the 0.25 s a star takes to appear.
    ui.Step(8); // halfway through the first star
    EXPECT_GT(ui.Alpha(0), 0.0f);
    EXPECT_LT(ui.Alpha(0), 1.0f);
    EXPECT_EQ(ui.Alpha(1), 0.0f);
    ui.Step(9); // the first star done, the second under way
    EXPECT_EQ(ui.Alpha(0), 1.0f);
    EXPECT_EQ(ui.Scale(0), 1.0f);
    EXPECT_GT(ui.Alpha(1), 0.0f);
    EXPECT_EQ(ui.Alpha(2), 0.0f);
    ui.Step(32); // all three appeared (0.75 s): the fills begin
    EXPECT_EQ(ui.Alpha(2), 1.0f);
    EXPECT_NEAR(ui.widget.starItems[2].parentTransform->Owner().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_LT(ui.Fill(0), 0.1f);
    EXPECT_EQ(ui.finished, 0);
    // 82 frames since Play: the stars took 48 and the first fill 32, so the second fill is 2
    // frames in.
    ui.Step(33);
    EXPECT_EQ(ui.Fill(0), 1.0f);
    EXPECT_LT(ui.Fill(1), 1.0f);
    EXPECT_EQ(ui.finished, 0);
    // Frame 114, just past 48 + 2 x 32 = 112, where the second and last requested fill ends.
    ui.Step(32);
    EXPECT_EQ(ui.Fill(1), 1.0f);
    EXPECT_EQ(ui.Fill(2), 0.0f);
    EXPECT_EQ(ui.finished, 1);
    ui.Step(64);
    EXPECT_EQ(ui.finished, 1);
}

TEST(ProgressStarWidget, WithoutAnimationsFillsAtOnceAndFinishes) {
    StarScene ui(false, false);
    EXPECT_EQ(ui.Alpha(0), 1.0f); // no start animation: never hidden
    ui.widget.Play(7);            // clamped to the three stars
    EXPECT_EQ(ui.widget.FilledStarCount(), 3);
    EXPECT_EQ(ui.Fill(2), 1.0f);
    EXPECT_EQ(ui.finished, 1);
    ui.widget.SetStarsFilledInstant(1);
    EXPECT_EQ(ui.Fill(0), 1.0f);
    EXPECT_EQ(ui.Fill(1), 0.0f);
    ui.widget.Reset();
    EXPECT_EQ(ui.Fill(0), 0.0f);
    EXPECT_EQ(ui.Alpha(0), 1.0f);
}

TEST(ProgressStarWidget, FillOnlyAnimationAndAnEmptyPlayRaisesNothing) {
    StarScene ui(false, true);
    ui.widget.Play(1);
    EXPECT_EQ(ui.Fill(0), 0.0f);
    // One frame more than the 32 that a 0.5 s fill takes.
    ui.Step(33);
    EXPECT_EQ(ui.Fill(0), 1.0f);
    EXPECT_EQ(ui.finished, 1);

    // No star completes a fill, so no finish is raised.
    ui.widget.Play(0);
    ui.Step(100);
    EXPECT_EQ(ui.finished, 1);
    ui.widget.Play(-4);
    EXPECT_EQ(ui.widget.FilledStarCount(), 0);
}
