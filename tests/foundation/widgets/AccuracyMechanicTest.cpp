/*
 * Drives the accuracy widget, where a pin sweeps over a bar and a tap is scored by its distance
 * from a coloured area, and the gradient image that paints this bar. The fixture builds the object
 * tree inactive; a test adds and configures the widget, activates the root, then advances the
 * engine in fixed frames and reads the pin, the scores or the material. Taps go in through the
 * static input state and come back through a callback that fills the score list. The later tests
 * use the image without the widget and look at the private material copy it draws with.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/AccuracyMechanicWidget.h"
#include "foundation/widgets/GradientColorImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Pellarin::UI::Widgets;
using engine::Color;
using engine::Object;

namespace AccuracyTests {

// A band image under a mask: the toolkit would draw it with the mask's stencil material.
class MaskedGradientImage : public GradientColorImage {
public:
    // Returns the mask when a test has set one, and otherwise passes the base through as an
    // unmasked image would.
    engine::Material* GetModifiedMaterial(engine::Material* base) override { return mask != nullptr ? mask : base; }
    engine::Material* mask = nullptr;
};

} // namespace AccuracyTests

ENGINE_TYPE(AccuracyTests::MaskedGradientImage, "AccuracyTests.MaskedGradientImage",
            Pellarin::UI::Widgets::GradientColorImage);

namespace {

using AccuracyTests::MaskedGradientImage;

// A power of two, so frame times add up without rounding and the marks below fall on exact frames.
constexpr double kFrame = 1.0 / 64.0;

class AccuracyTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine exists before any object and a
    // parent before its child.
    AccuracyTest()
        : canvas(Object::Create("Canvas")), root(Object::Create("Accuracy", &canvas)),
          barObject(Object::Create("Bar", &root)), pinObject(Object::Create("Pin", &barObject)) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>();
        bar = &barObject.AddComponent<GradientColorImage>();
        // A width of 400 puts the pin's ends at x = -200 and x = 200.
        bar->GetRectTransform().SetSizeDelta({400, 40});
        pin = &pinObject.AddComponent<engine::Image>();
        // The height of 12 is there to show that the sweep changes x and leaves y alone.
        pin->GetRectTransform().SetAnchoredPosition({0, 12});
        // Stays inactive so that a test can set the widget's fields before enabling reads them.
        root.SetActive(false);
    }

    // Call this before activating root. The score handler captures the fixture, which outlives the
    // calls made from Steps.
    AccuracyMechanicWidget& Add(bool withBar = true) {
        auto& widget = root.AddComponent<AccuracyMechanicWidget>();
        if (withBar) widget.gradientColorImage = engine::Ref<GradientColorImage>(bar);
        widget.pinImage = engine::Ref<engine::Image>(pin);
        widget.OnUserClicked.Add([this](float score) { scores.push_back(score); });
        return widget;
    }

    // Sets the input that the next step reads, so a tap has no effect until Steps runs.
    void Tap() {
        engine::InputState state;
        state.mouseDown[0] = true;
        state.mouseHeld[0] = true;
        engine::Input::SetState(state);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    float PinX() const { return pin->GetRectTransform().AnchoredPosition().x; }

    engine::Engine engine;
    Object& canvas;
    Object& root;
    Object& barObject;
    Object& pinObject;
    GradientColorImage* bar = nullptr;
    engine::Image* pin = nullptr;
    std::vector<float> scores;
};

// With the default area, centred at 0.5 and 0.25 wide, the score falls linearly to 0 at 0.125 from
// the centre: 0.5625 is 0.0625 away and scores 0.5. The solidify factor is the share of the half
// width that scores 1. At 0.5 the flat part reaches 0.0625, so 0.59375 lies halfway down the rest
// and scores 0.5. Factors of -3 and 7 act as 0 and 1.
TEST_F(AccuracyTest, ScoreFallsFromTheAreaCentre) {
    auto& widget = Add();
    struct Case {
        float solidify;
        float factor;
        float score;
    };
    for (const Case& c : {Case{0, 0.5f, 1}, Case{0, 0.5625f, 0.5f}, Case{0, 0.4375f, 0.5f}, Case{0, 0.625f, 0},
                          Case{0, 0.9f, 0}, Case{0.5f, 0.55f, 1}, Case{0.5f, 0.5625f, 1},
                          Case{0.5f, 0.59375f, 0.5f}, Case{0.5f, 0.625f, 0}, Case{1, 0.6f, 1},
                          Case{1, 0.7f, 0}, Case{-3, 0.5625f, 0.5f}, Case{7, 0.6f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.solidify << " at " << c.factor);
        widget.correctAreaSolidifyFactor = c.solidify;
        EXPECT_FLOAT_EQ(widget.ScoreAt(c.factor), c.score);
    }
    widget.correctAreaSolidifyFactor = 0;
    widget.correctAreaWidth = 0; // an area of no width scores only dead centre
    EXPECT_EQ(widget.ScoreAt(0.5f), 1.0f);
    EXPECT_EQ(widget.ScoreAt(0.5001f), 0.0f);
}

TEST_F(AccuracyTest, PinStartsAtTheCentreAndSweepsEdgeToEdge) {
    auto& widget = Add();
    root.SetActive(true);
    // The movement time starts half a second below zero, which puts the pin at the centre and not
    // at an edge.
    EXPECT_FLOAT_EQ(widget.PinMovementTime(), -0.5f);
    struct Mark {
        int frames; // from enable
        float factor;
        float x;
    };
    // Loop of 2 s: right edge at 0.5 s, back at the centre at 1 s, left edge at 1.5 s.
    int done = 0;
    for (const Mark& mark : {Mark{16, 0.75f, 100}, Mark{32, 1, 200}, Mark{64, 0.5f, 0}, Mark{96, 0, -200},
                             Mark{128, 0.5f, 0}}) {
        SCOPED_TRACE(mark.frames);
        // Marks count from enable, so just the difference is stepped: 16, 16, 32, 32 and 32
        // frames. The pin's x is (factor - 0.5) * 400, for example 100 at 0.75.
        Steps(mark.frames - done);
        done = mark.frames;
        EXPECT_NEAR(widget.LastMovementFactor(), mark.factor, 1e-5f);
        EXPECT_NEAR(PinX(), mark.x, 1e-3f);
        EXPECT_EQ(pin->GetRectTransform().AnchoredPosition().y, 12.0f);
    }
}

TEST_F(AccuracyTest, TapsAreScoredWhereThePinIs) {
    auto& widget = Add();
    root.SetActive(true);
    // The tap's own frame moves the pin before it is scored: 4 frames give a factor of 0.5625 and
    // a score of 0.5, while 3 frames would give 0.546875 and 0.625.
    Steps(3);
    Tap();
    Steps(1); // 4 frames: the pin is a quarter of the area's width right of its centre
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FLOAT_EQ(scores[0], 0.5f);
    Steps(10);
    EXPECT_EQ(scores.size(), 1u); // one score per press
    widget.correctAreaSolidifyFactor = 0.5f;
    // Frame 58 is 0.90625 s. The pin turned at 0.5 s, so its factor is 1 - 0.40625 = 0.59375, the
    // same point as in the score table above.
    Steps(43);
    Tap();
    Steps(1); // 58 frames: on the way back, three quarters of the half width out, scaled up to 0.5
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_FLOAT_EQ(scores[1], 0.5f);
}

// The centre is held between half the width and one minus that, here 0.125 and 0.875, and the
// result is passed on to the bar image.
TEST_F(AccuracyTest, AreaPositionKeepsTheWholeAreaOnTheBar) {
    auto& widget = Add();
    struct Case {
        float requested;
        float centre;
    };
    for (const Case& c : {Case{0, 0.125f}, Case{1, 0.875f}, Case{0.5f, 0.5f}, Case{-2, 0.125f}, Case{9, 0.875f}}) {
        SCOPED_TRACE(c.requested);
        widget.SetCorrectAreaPosition(c.requested);
        EXPECT_FLOAT_EQ(widget.correctAreaPosition, c.centre);
        EXPECT_FLOAT_EQ(bar->foreColorPosition, c.centre);
    }
    // Half of 3 is 1.5, which leaves no valid range for the centre, so any request ends at 0.5.
    widget.correctAreaWidth = 3; // wider than the bar: centred
    widget.SetCorrectAreaPosition(0.9f);
    EXPECT_FLOAT_EQ(widget.correctAreaPosition, 0.5f);
}

TEST_F(AccuracyTest, RandomPlacementAtEnableAndAfterEveryTap) {
    auto& widget = Add();
    widget.autoRandomPosition = true;
    // Being out of range, this value would fail the checks below if enabling did not replace it.
    widget.correctAreaPosition = 7; // not a placement the widget would make
    root.SetActive(true);
    const float first = widget.correctAreaPosition;
    EXPECT_GE(first, 0.125f);
    EXPECT_LE(first, 0.875f);
    std::vector<float> seen{first};
    for (int i = 0; i < 4; ++i) {
        Tap();
        Steps(2);
        seen.push_back(widget.correctAreaPosition);
        EXPECT_GE(seen.back(), 0.125f);
        EXPECT_LE(seen.back(), 0.875f);
    }
    EXPECT_EQ(scores.size(), 4u);
    // After sorting, the ends are the smallest and largest of the five placements, so they differ
    // as soon as one placement moved. The test sets no seed and can check no exact positions.
    std::sort(seen.begin(), seen.end());
    EXPECT_NE(seen.front(), seen.back());
}

TEST_F(AccuracyTest, EnablePaintsTheBar) {
    auto& widget = Add();
    widget.correctAreaColor = {0, 0, 1, 1};
    widget.falseAreaColor = {1, 0, 0, 1};
    widget.correctAreaPosition = 0.3f;
    widget.correctAreaWidth = 0.2f;
    widget.correctAreaSolidifyFactor = 0.1f;
    auto* material = engine::Material::Create("Band", "UI/Band");
    bar->SetMaterial(material);
    root.SetActive(true);
    // The false area is the bar's background and the correct area its foreground band.
    EXPECT_EQ(bar->backColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(bar->foreColor, (Color{0, 0, 1, 1}));
    engine::Material* copy = bar->RenderMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColor("_ForeColor"), (Color{0, 0, 1, 1}));
    // The vector packs position, width and solidify factor into x, y and z, and leaves w at 0.
    EXPECT_EQ(copy->GetVector("_ForeColorProperties"), (engine::Vector4{0.3f, 0.2f, 0.1f, 0}));
    EXPECT_FALSE(material->HasProperty("_ForeColor")); // the shared material is untouched
}

TEST_F(AccuracyTest, WithoutABarThePinStaysCentredAndTapsStillScore) {
    Add(false);
    engine::LogCapture log;
    root.SetActive(true);
    Tap();
    Steps(8);
    // The pin's travel comes from the bar's width, so without a bar it has nowhere to go, while
    // scoring needs just the movement factor.
    EXPECT_EQ(PinX(), 0.0f);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(AccuracyTest, AMissingPinIsReported) {
    auto& widget = Add();
    widget.pinImage = {};
    engine::LogCapture log;
    // The capture has to be open before this line, because the report may come from enabling or
    // from the first frame.
    root.SetActive(true);
    Steps(1);
    EXPECT_FALSE(log.IsQuiet());
}

// --- the band image ----------------------------------------------------------------------------

TEST_F(AccuracyTest, BandImageDrawsWithItsOwnCopy) {
    root.SetActive(true);
    // With no material set there is nothing to copy, and the image returns null instead of making
    // one.
    EXPECT_EQ(bar->RenderMaterial(), nullptr);
    bar->UpdateGradientMaterial(); // nothing to paint into
    auto* material = engine::Material::Create("Band", "UI/Band");
    bar->SetMaterial(material);
    engine::Material* copy = bar->RenderMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, material);
    EXPECT_EQ(copy->ShaderName(), "UI/Band");
    // Repeated calls must return the same copy; a new one per call would lose the settings painted
    // into it.
    EXPECT_EQ(bar->RenderMaterial(), copy);
    EXPECT_EQ(bar->MaterialForRendering(), copy);
}

TEST_F(AccuracyTest, BandSettingsAreWrittenOnlyWhenTheyChange) {
    bar->SetMaterial(engine::Material::Create("Band", "UI/Band"));
    root.SetActive(true);
    Steps(2); // the first rebuild paints the defaults (dirtying the material), the second clears it
    engine::Material* copy = bar->RenderMaterial();
    EXPECT_EQ(copy->GetColor("_BackColor"), (Color{0.96f, 0.65f, 0.13f, 1}));
    EXPECT_EQ(copy->GetColor("_ForeColorProperties"), (Color{0.5f, 0.25f, 0, 0}));
    EXPECT_FALSE(bar->MaterialDirty());

    // Nothing changed since the last paint, so this must not mark the material dirty and cause
    // another rebuild.
    bar->UpdateGradientMaterial();
    EXPECT_FALSE(bar->MaterialDirty());
    bar->foreColorSolidifyFactor = 0.75f;
    bar->UpdateGradientMaterial();
    EXPECT_TRUE(bar->MaterialDirty());
    EXPECT_EQ(copy->GetColor("_ForeColorProperties"), (Color{0.5f, 0.25f, 0.75f, 0}));
}

TEST_F(AccuracyTest, BandTakesTheMaskStencilSettings) {
    // Root is still inactive here, so no frame paints this image and the test calls the update
    // itself.
    auto& masked = root.AddComponent<MaskedGradientImage>();
    auto* material = engine::Material::Create("Band", "UI/Band");
    // Starts at 0, so that the 3 found later can have come from the mask alone.
    material->SetFloat("_Stencil", 0);
    masked.SetMaterial(material);
    auto* mask = engine::Material::CreateCopy(*material);
    mask->SetFloat("_Stencil", 3);
    mask->SetFloat("_StencilComp", 3);
    mask->SetInt("_StencilOp", 2);
    mask->SetFloat("_ColorMask", 15);
    masked.mask = mask;
    masked.UpdateGradientMaterial();
    engine::Material* copy = masked.RenderMaterial();
    EXPECT_EQ(copy->GetFloat("_Stencil"), 3.0f);
    EXPECT_EQ(copy->GetFloat("_StencilComp"), 3.0f);
    EXPECT_EQ(copy->GetInt("_StencilOp"), 2);
    EXPECT_EQ(copy->GetFloat("_ColorMask"), 15.0f);
    EXPECT_FALSE(copy->HasProperty("_StencilReadMask")); // the mask lacks it: left alone
    // Taking over the stencil values does not replace the band's own painting, which still writes
    // its default colour.
    EXPECT_EQ(copy->GetColor("_ForeColor"), (Color{0.56f, 0.83f, 0.16f, 1}));
}

} // namespace
