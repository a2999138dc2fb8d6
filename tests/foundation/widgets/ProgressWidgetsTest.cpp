/*
 * Checks the two progress bars that share the timed fill behaviour: one on a filled Image, one on
 * a SlicedFillImage with colours that follow the value. SetFill takes a target and a flag; with
 * the flag set, or with timed fill off, the value shows at once, otherwise later frames move it at
 * timedFillSpeed. The tests read the value back from the widget, the image and the percent label,
 * which must agree, and count the arrival event. Most amounts are multiples of 1/64, so that exact
 * comparison works.
 */
#include "ButtonsSupport.h"

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEffects.h"
#include "foundation/widgets/GenericProgressBar.h"
#include "foundation/widgets/UnlockProgressWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using buttonstest::UiScene;
using Pellarin::UI::Widgets::FillPercent;
using Pellarin::UI::Widgets::GenericProgressBar;
using Pellarin::UI::Widgets::UnlockProgressWidget;

namespace {

struct UnlockScene : UiScene {
    Object& root;
    Image& fill;
    Label& text;
    UnlockProgressWidget& widget;
    int finished = 0;

    // Members initialise in declaration order, and Add uses root, fill and text, so widget has to
    // stay declared after all three.
    explicit UnlockScene(bool timed = true, float startFill = 0.0f)
        : root(Object::Create("Unlock", &canvas)), fill(*ImageBox("Fill", root, 0, 0, own).GetComponent<Image>()),
          text(Object::Create("Percent", &root).AddComponent<Label>()), widget(Add(timed, startFill)) {
        widget.OnTimedFillFinished.Add(canvas, [this] { ++finished; });
        Step();
    }
    UnlockProgressWidget& Add(bool timed, float startFill) {
        fill.SetType(Image::Type::Filled);
        // The widget is added to an inactive object so that its references, mode and start fill
        // are in place when it is first enabled.
        root.SetActive(false);
        UnlockProgressWidget& added = root.AddComponent<UnlockProgressWidget>();
        added.fillImage = Ref<Image>(&fill);
        added.progressText = Ref<Label>(&text);
        added.useTimedFill = timed;
        added.fillAmount = startFill;
        root.SetActive(true);
        return added;
    }
};

} // namespace

TEST(ProgressUnlock, StartsFromTheSceneFill) {
    UnlockScene ui(/*timed=*/true, 0.4f);
    EXPECT_EQ(ui.widget.FillAmount(), 0.4f);
    EXPECT_EQ(ui.fill.FillAmount(), 0.4f);
    EXPECT_EQ(ui.text.Text(), "40%");
    // Showing the start fill is not an arrival: no event comes in the frames that follow.
    ui.Step(10);
    EXPECT_EQ(ui.finished, 0);
}

TEST(ProgressUnlock, TimedFillRunsAtItsSpeedAndReportsTheArrivalOnce) {
    UnlockScene ui;
    ui.widget.SetFill(0.08f, true); // the saved percent at once
    EXPECT_EQ(ui.text.Text(), "8%");
    EXPECT_EQ(ui.fill.FillAmount(), 0.08f);
    ui.widget.SetFill(0.16f, false);
    EXPECT_EQ(ui.widget.FillAmount(), 0.08f); // runs in the frames that follow
    ui.Step(5);                                // 0.078125 of the 0.08 gap at speed 1
    EXPECT_NEAR(ui.widget.FillAmount(), 0.158125f, 1e-6f);
    // 15.8125 percent is floored, not rounded to 16.
    EXPECT_EQ(ui.text.Text(), "15%");
    EXPECT_EQ(ui.finished, 0);
    // The gap left is 0.001875 but a frame moves 0.015625, so the step has to stop on the target.
    // The exact comparison below would fail on an overshoot.
    ui.Step();
    EXPECT_EQ(ui.widget.FillAmount(), 0.16f);
    EXPECT_EQ(ui.fill.FillAmount(), 0.16f);
    EXPECT_EQ(ui.text.Text(), "16%");
    EXPECT_EQ(ui.finished, 1);
    ui.Step(20);
    EXPECT_EQ(ui.finished, 1);
}

TEST(ProgressUnlock, ClampsFallsAndStaysWhereAnInstantFillPutsIt) {
    UnlockScene ui;
    ui.widget.timedFillSpeed = 2.0f;
    ui.widget.SetFill(1.7f, false);
    EXPECT_EQ(ui.widget.TimedFillTargetAmount(), 1.0f);
    // Speed 2 moves 2/64 = 1/32 per frame, so 32 frames cover the whole way from 0 to 1.
    ui.Step(32);
    EXPECT_EQ(ui.widget.FillAmount(), 1.0f);
    EXPECT_EQ(ui.text.Text(), "100%");
    EXPECT_EQ(ui.finished, 1);

    ui.widget.SetFill(0.5f, false); // falling: 1/32 per frame
    // 8 frames of 1/32 take the fill from 1.0 down to 0.75.
    ui.Step(8);
    EXPECT_EQ(ui.widget.FillAmount(), 0.75f);
    // An instant fill mid-run moves the target with it: nothing more runs, no event.
    ui.widget.SetFill(0.25f, true);
    ui.Step(40);
    EXPECT_EQ(ui.widget.FillAmount(), 0.25f);
    EXPECT_EQ(ui.finished, 1);
}

TEST(ProgressUnlock, AValueApproximatelyTheShownFillIsIgnoredEntirely) {
    UnlockScene ui;
    ui.widget.SetFill(0.5f, true);
    ui.widget.SetFill(0.5f, false); // kept as it is: no run, so no finished event
    ui.Step(10);
    EXPECT_EQ(ui.finished, 0);

    ui.widget.SetFill(1.0f, false);
    // From 0.5, 8 frames at speed 1 add 8/64 = 0.125.
    ui.Step(8);
    const float shown = ui.widget.FillAmount(); // 0.625
    // The new value is compared with the fill shown now, not with the target of the run. One float
    // step below 0.625 counts as equal, so the call is dropped and the run to 1.0 goes on.
    ui.widget.SetFill(std::nextafter(shown, 0.0f), false); // does not retarget the run
    EXPECT_EQ(ui.widget.TimedFillTargetAmount(), 1.0f);
    // The remaining 0.375 takes exactly 24 frames of 1/64.
    ui.Step(24);
    EXPECT_EQ(ui.widget.FillAmount(), 1.0f);
    EXPECT_EQ(ui.finished, 1);
}

TEST(ProgressUnlock, PercentTextFloorsInSinglePrecision) {
    struct Case {
        float fill;
        const char* text;
    };
    // 0.29f x 100 is 28.99999916 in double but rounds to 29 in float.
    for (Case c : {Case{0.0f, "0%"}, Case{0.285f, "28%"}, Case{0.29f, "29%"}, Case{0.5f, "50%"},
                   Case{0.999f, "99%"}, Case{1.0f, "100%"}}) {
        // Names the fill of the failing case, since all six run through the same expectations.
        SCOPED_TRACE(c.fill);
        UnlockScene ui(/*timed=*/false);
        ui.widget.SetFill(c.fill, false); // untimed: shown at once
        EXPECT_EQ(ui.text.Text(), c.text);
        EXPECT_EQ(std::to_string(FillPercent(c.fill)) + "%", c.text);
    }
    // Shows that the same product taken in double floors to 28. Moving the percent calculation to
    // double would therefore turn the expected "29%" into "28%".
    EXPECT_EQ(static_cast<int>(std::floor(static_cast<double>(0.29f) * 100.0)), 28);
}

TEST(ProgressUnlock, SpriteRectangleGoesIntoTheImagesOwnMaterialCopy) {
    UnlockScene withMaterial;
    EXPECT_EQ(withMaterial.widget.FillImageMaterial(), nullptr); // no material on the image yet
    Material* shared = Material::Create("ProgressFill", "UI/ProgressFill");
    withMaterial.fill.SetMaterial(shared);
    withMaterial.fill.SetSprite(withMaterial.selected); // 48,16 16x16 in a 64 x 32 atlas
    // Asking for the material gives the image its own copy and writes the sprite's rectangle into
    // it. Writing into the shared material instead would change every image that uses it.
    Material* copy = withMaterial.widget.FillImageMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shared);
    EXPECT_EQ(withMaterial.fill.GetMaterial(), copy);
    // The vector holds the minimum and maximum corners as fractions of the atlas: 48/64, 16/32,
    // 64/64 and 32/32.
    EXPECT_EQ(copy->GetVector("_SpriteRect"), Vector4(0.75f, 0.5f, 1.0f, 1.0f));
    EXPECT_FALSE(shared->HasProperty("_SpriteRect"));

    // The existing copy is updated instead of a second one being made. The corners become 16/64,
    // 0/32, 32/64 and 16/32.
    withMaterial.widget.SetSprite(withMaterial.other); // 16,0 16x16
    EXPECT_EQ(withMaterial.fill.GetSprite(), withMaterial.other);
    EXPECT_EQ(withMaterial.widget.FillImageMaterial(), copy);
    EXPECT_EQ(copy->GetVector("_SpriteRect"), Vector4(0.25f, 0.0f, 0.5f, 0.5f));
}

TEST(ProgressUnlock, BadInput) {
    UnlockScene ui;
    // NaN compares false with both limits, so clamping can't be relied on to catch it. It is
    // refused with an exception and the shown fill stays as it was, while the infinities below are
    // clamped.
    EXPECT_THROW(ui.widget.SetFill(std::nanf(""), false), ArgumentError);
    EXPECT_EQ(ui.widget.FillAmount(), 0.0f);
    ui.widget.SetFill(-INFINITY, false); // clamped to the shown 0: nothing to run
    ui.Step(4);
    EXPECT_EQ(ui.widget.FillAmount(), 0.0f);
    ui.widget.SetFill(INFINITY, true);
    EXPECT_EQ(ui.widget.FillAmount(), 1.0f);
}

TEST(ProgressGenericBar, FillsTheSlicedImageWithTimedFillAndFollowingColour) {
    UiScene ui;
    Object& root = Object::Create("Bar", &ui.canvas);
    root.SetActive(false);
    Object& fillObject = Object::Create("Fill", &root);
    SlicedFillImage& image = fillObject.AddComponent<SlicedFillImage>();
    // Set on the image, not on the bar: the bar takes its start value from here when it is
    // enabled, hence the 25% below.
    image.SetFillAmount(0.25f);
    Label& text = Object::Create("Percent", &root).AddComponent<Label>();
    GenericProgressBar& bar = root.AddComponent<GenericProgressBar>();
    bar.fillImage = Ref<SlicedFillImage>(&image);
    bar.progressText = Ref<Label>(&text);
    bar.useDynamicColoring = true;
    bar.startDynamicColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    bar.endDynamicColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    bar.useTimedFill = true;
    int finished = 0;
    bar.OnTimedFillFinished.Add(ui.canvas, [&finished] { ++finished; });
    root.SetActive(true);
    EXPECT_EQ(text.Text(), "25%");
    // A quarter of the way from red to green: red 1 - 0.25, green 0.25.
    EXPECT_EQ(image.GetColor(), Color(0.75f, 0.25f, 0.0f, 1.0f));

    bar.SetFill(0.5f, false);
    // Half of the run: 8/64 = 0.125 of the 0.25 gap.
    ui.Step(8);
    EXPECT_EQ(bar.FillAmount(), 0.375f);
    EXPECT_EQ(finished, 0);
    ui.Step(8);
    EXPECT_EQ(bar.FillAmount(), 0.5f);
    EXPECT_EQ(image.FillAmount(), 0.5f);
    EXPECT_EQ(text.Text(), "50%");
    EXPECT_EQ(image.GetColor(), Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(image.FilledRect().width, image.GetRectTransform().LocalRect().width * 0.5f);

    // An instant fill also ends any run, so the value stays put and the event count does not move.
    bar.SetFill(0.1f, true);
    EXPECT_EQ(bar.FillAmount(), 0.1f);
    ui.Step(10);
    EXPECT_EQ(bar.FillAmount(), 0.1f);
    EXPECT_EQ(finished, 1);
}
