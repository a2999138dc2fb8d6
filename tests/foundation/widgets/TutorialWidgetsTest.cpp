/*
 * Plays the looping hand and tap-ring tutorials on a stepped clock and compares scale, alpha and
 * position with values worked out from the easing curves. The fixture builds a canvas with a hand
 * and a ring image under an inactive root; a test adds its widget, sets fields and then activates
 * the root, which starts the sequence. Times given to AdvanceTo are absolute game time, so for a
 * widget enabled at time zero they equal the position in its cycle. The last test differs: its
 * figure follows the game clock, not the moment of enabling.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/TutorialWidgets.h"
#include "foundation/widgets/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Pellarin::UI::Widgets;
using engine::Object;
using engine::Vector3;

namespace {

// A power of two, so adding up frames gives exact times.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kTolerance = 2e-3f;

class TutorialWidgetTest : public ::testing::Test {
protected:
    // Uses canvas and root straight away, which works because engine is declared ahead of them and
    // is constructed first.
    TutorialWidgetTest() : canvas(Object::Create("Canvas")), root(Object::Create("Tutorial", &canvas)) {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>();
        hand = &Child("Hand").AddComponent<engine::Image>();
        tap = &Child("Tap").AddComponent<engine::Image>();
        // Widgets are added inactive so each test can set fields before the first enable.
        root.SetActive(false);
    }

    Object& Child(const char* name) {
        Object& object = Object::Create(name, &root);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Call this while root is inactive, or the widget is enabled before its images are set.
    // Passing false leaves both references unset for the test of missing references.
    template <typename W>
    W& AddWidget(bool withImages = true) {
        W& widget = root.AddComponent<W>();
        if (withImages) {
            widget.handImage = engine::Ref<engine::Image>(hand);
            widget.tapImage = engine::Ref<engine::Image>(tap);
        }
        return widget;
    }

    // Steps whole frames, then one shorter frame, so game time lands on `seconds` exactly.
    void AdvanceTo(double seconds) {
        while (engine::Time::GameTimeAsDouble() + kFrame <= seconds) engine.Step(kFrame);
        // For example, from 1.25 to 1.7 it takes 28 whole frames to 1.6875 and then a frame of
        // 0.0125 s. A rest below 1e-9 is rounding noise and gets no frame.
        const double rest = seconds - engine::Time::GameTimeAsDouble();
        if (rest > 1e-9) engine.Step(rest);
    }
    void AdvanceBy(double seconds) { AdvanceTo(engine::Time::GameTimeAsDouble() + seconds); }

    float HandScale() const { return hand->Owner().LocalScale().x; }
    float TapScale() const { return tap->Owner().LocalScale().x; }
    Vector3 HandPosition() const { return hand->Owner().LocalPosition(); }

    engine::Engine engine;
    Object& canvas;
    Object& root;
    engine::Image* hand = nullptr;
    engine::Image* tap = nullptr;
};

// Positions run to hundreds of units, so they get a wider tolerance than scales and alphas.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

TEST_F(TutorialWidgetTest, DoColorAlphaKeepsTheColourAndReachesTheAlpha) {
    root.SetActive(true);
    hand->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Utilities::DOColorAlpha(*hand, 0.0f, 0.5f).Ease(engine::EaseKind::Linear);
    // Half of 0.5 s with linear easing, so alpha is halfway from 1 to 0.
    AdvanceTo(0.25);
    EXPECT_NEAR(hand->Alpha(), 0.5f, kTolerance);
    AdvanceTo(0.5);
    EXPECT_EQ(hand->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TutorialWidgetTest, TapCycleIsTwoSecondsAndTheRingBurstsWhileTheHandLifts) {
    auto& widget = AddWidget<TutorialTapWidget>();
    // Deliberately wrong start values: enabling has to put the hand's scale back to 1 and the
    // ring's alpha to 0.
    hand->Owner().SetLocalScale({3, 3, 3});
    tap->SetAlpha(1.0f);
    root.SetActive(true);
    EXPECT_EQ(HandScale(), 1.0f);
    EXPECT_EQ(tap->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(widget.TutorialSequence().Duration(), 2.0f);

    AdvanceTo(1.0); // still in the pause
    EXPECT_NEAR(HandScale(), 1.0f, kTolerance);
    EXPECT_NEAR(tap->Alpha(), 0.0f, kTolerance);
    AdvanceTo(1.75); // pressed
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
    AdvanceTo(1.875); // halfway through the burst: in-cubic fade, default (out-quad) growth
    // Half of the 0.25 s burst: the fade has covered 0.5 cubed = 0.125. Out-quad gives 1 - 0.5
    // squared = 0.75, so the ring has grown from 1 to 1.75 and the hand has risen from 0.8 to
    // 0.95.
    EXPECT_NEAR(tap->Alpha(), 1.0f - 0.125f, kTolerance);
    EXPECT_NEAR(TapScale(), 1.75f, kTolerance);
    EXPECT_NEAR(HandScale(), 0.95f, kTolerance);
    AdvanceTo(2.5); // the second cycle is back at the start values, in its pause
    EXPECT_NEAR(HandScale(), 1.0f, kTolerance);
    EXPECT_NEAR(TapScale(), 1.0f, kTolerance);
    EXPECT_NEAR(tap->Alpha(), 0.0f, kTolerance);
    // 1.75 s into the second cycle, the same pressed moment as before.
    AdvanceTo(3.75);
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
}

TEST_F(TutorialWidgetTest, HoldPulsesTheRingTwiceDuringTheHold) {
    auto& widget = AddWidget<TutorialHoldWidget>();
    root.SetActive(true);
    EXPECT_FLOAT_EQ(widget.TutorialSequence().Duration(), 0.0f + 1.5f + 2.0f + 0.25f);
    // The 2 s hold has two pulses of 1 s. Fade-in takes the first half of a pulse, and the ring
    // grows by 0.5 over the whole of it, so after a quarter it is at 0.75 + 0.125.
    AdvanceTo(1.5 + 0.25); // a quarter into the hold: in-sine fade-in halfway, growth a quarter
    EXPECT_NEAR(tap->Alpha(), 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f), kTolerance);
    EXPECT_NEAR(TapScale(), 0.875f, kTolerance);
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
    AdvanceTo(1.5 + 0.5); // the first fade-in peaks
    EXPECT_NEAR(tap->Alpha(), 1.0f, kTolerance);
    // A quarter into the second pulse, so the scale equals the one at a quarter into the first.
    AdvanceTo(1.5 + 1.25); // the growth restarted from 0.75
    EXPECT_NEAR(TapScale(), 0.875f, kTolerance);
    AdvanceTo(1.5 + 1.5); // the second fade-in peaks
    EXPECT_NEAR(tap->Alpha(), 1.0f, kTolerance);
    AdvanceTo(1.5 + 2.0 + 0.125); // hold over: ring faded, hand lifting
    EXPECT_NEAR(tap->Alpha(), 0.0f, kTolerance);
    EXPECT_GT(HandScale(), 0.8f + kTolerance);
    EXPECT_LT(HandScale(), 1.0f);
}

TEST_F(TutorialWidgetTest, SwipeAtNinetyDegreesMovesStraightUpAndFades) {
    auto& widget = AddWidget<TutorialSwipeWidget>();
    widget.swipeAngle = 90.0f;
    // Enabling drops x and y but keeps the depth, so the 5 has to survive the whole swipe.
    hand->Owner().SetLocalPosition({50, 60, 5});
    root.SetActive(true);
    ExpectNear(HandPosition(), {0, 0, 5});
    EXPECT_EQ(hand->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(widget.TutorialSequence().Duration(), 0.5f + 0.25f + 0.75f);

    AdvanceTo(0.5);
    EXPECT_NEAR(hand->Alpha(), 1.0f, kTolerance);
    // Out-quad has covered 0.75 of the 400 units, while the fade has lost 0.5 squared = 0.25 of
    // the alpha.
    AdvanceTo(0.75 + 0.375); // halfway through the swipe
    ExpectNear(HandPosition(), {0, 300, 5});
    EXPECT_NEAR(hand->Alpha(), 0.75f, kTolerance);
    EXPECT_NEAR(tap->Alpha(), 0.75f, kTolerance);
    // The ring sits under the hand after the late pass.
    EXPECT_EQ(tap->Owner().LocalPosition(), HandPosition());
    // Just short of the cycle's end, because at 1.5 s the loop starts over and the hand is back at
    // the centre. What is left of the way is about 0.01 units.
    AdvanceTo(1.5 - kFrame / 4);
    ExpectNear(HandPosition(), {0, 400, 5});
}

TEST_F(TutorialWidgetTest, SliderLegsAndPause) {
    auto& widget = AddWidget<TutorialSliderWidget>();
    root.SetActive(true);
    EXPECT_FLOAT_EQ(widget.TutorialSequence().Duration(), 1.0f + 0.25f + 2.0f + 0.25f);
    struct Mark {
        double time;
        float x;
    };
    // Legs of 0.45 s, 0.9 s and 0.45 s from 1.25 s, the middle one in-out (its midpoint is 0).
    for (const Mark& mark : {Mark{1.25, 0.0f}, Mark{1.7, -200.0f}, Mark{2.15, 0.0f}, Mark{2.6, 200.0f},
                             Mark{3.05, 0.0f}}) {
        SCOPED_TRACE(mark.time);
        AdvanceTo(mark.time);
        ExpectNear(HandPosition(), {mark.x, 0, 0});
        EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
    }
    // The legs end at 3.05 s and the rest lasts to 3.25 s, so the hand is still pressed here.
    AdvanceTo(3.25); // the 0.2 s rest is over only now
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
    AdvanceTo(3.5 - kFrame / 4);
    EXPECT_NEAR(HandScale(), 1.0f, kTolerance);
    // At 63/64 of the fade the cube is about 0.954, which leaves an alpha near 0.046.
    EXPECT_LT(tap->Alpha(), 0.05f); // in-cubic: the last of the fade is steep
}

TEST_F(TutorialWidgetTest, DragDropMovesTheHandOntoTheTarget) {
    Object& target = Child("Target");
    target.SetLocalPosition({300, -100, 0});
    auto& widget = AddWidget<TutorialDragDropWidget>();
    widget.dropTarget = engine::Ref<engine::RectTransform>(target.GetComponent<engine::RectTransform>());
    root.SetActive(true);
    EXPECT_FLOAT_EQ(widget.TutorialSequence().Duration(), 2.5f);
    // 0.05 s after the end of the move at 2.0 s: the hand has arrived but is not yet lifted or
    // faded.
    AdvanceTo(0.175 + 0.25 + 0.075 + 1.5 + 0.05);
    ExpectNear(HandPosition(), {300, -100, 0});
    EXPECT_NEAR(hand->Alpha(), 1.0f, kTolerance);
    EXPECT_NEAR(tap->Alpha(), 1.0f, kTolerance);
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
}

TEST_F(TutorialWidgetTest, MissingReferencesAreReportedAtEnable) {
    {
        AddWidget<TutorialTapWidget>(false);
        engine::LogCapture log;
        root.SetActive(true);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 1u);
        EXPECT_NE(log.Messages().front().find("handImage"), std::string::npos);
    }
    root.SetActive(false);
    // Removes the first widget, or the next enable would also log its missing images and front()
    // could be the wrong message.
    root.GetComponent<TutorialTapWidget>()->DestroyImmediate();
    {
        auto& widget = AddWidget<TutorialDragDropWidget>();
        engine::LogCapture log;
        root.SetActive(true);
        EXPECT_FALSE(log.IsQuiet());
        EXPECT_NE(log.Messages().front().find("dropTarget"), std::string::npos);
        // A widget that reports a missing reference must not leave a sequence running.
        EXPECT_FALSE(widget.TutorialSequence().IsActive());
    }
}

TEST_F(TutorialWidgetTest, DisablingStopsAtOnceAndEnablingRestartsFromTheFirstStep) {
    auto& widget = AddWidget<TutorialTapWidget>();
    root.SetActive(true);
    // Stops in the middle of the burst, where hand and ring are both moving, so any further
    // progress would change the values kept here.
    AdvanceTo(1.875);
    const float handScale = HandScale();
    const float tapAlpha = tap->Alpha();
    widget.SetEnabled(false);
    EXPECT_FALSE(widget.TutorialSequence().IsActive());
    AdvanceBy(1.0);
    EXPECT_EQ(HandScale(), handScale);
    EXPECT_EQ(tap->Alpha(), tapAlpha);

    widget.SetEnabled(true);
    EXPECT_EQ(HandScale(), 1.0f);
    EXPECT_EQ(TapScale(), 1.0f);
    EXPECT_EQ(tap->Alpha(), 0.0f);
    // The clock is at 2.875 s now, so the steps are relative: 1.0 s and then 1.75 s after enabling
    // match the pause and the press of a first cycle.
    AdvanceBy(1.0);
    EXPECT_NEAR(HandScale(), 1.0f, kTolerance);
    AdvanceBy(0.75);
    EXPECT_NEAR(HandScale(), 0.8f, kTolerance);
}

TEST_F(TutorialWidgetTest, EightFollowsTheGameClockAtTheRecordedDepth) {
    auto& widget = AddWidget<TutorialEightWidget>();
    hand->Owner().SetLocalPosition({10, 20, 7});
    // Had the figure started at enabling, the hand would be at w = pi / 2 at 0.5 s, with x near
    // 141 and not 200.
    AdvanceTo(0.25); // enabled late: the figure does not start over
    root.SetActive(true);
    EXPECT_EQ(widget.HandStartPosition(), (Vector3{10, 20, 7}));
    AdvanceTo(0.5); // f = 0.25, w = pi: x at sin(pi/2)
    ExpectNear(HandPosition(), {200, 0, 7});
    AdvanceTo(0.75); // w = 1.5 pi
    // x follows sin(w / 2) and y peaks at 70 here, a quarter turn after passing 0. The recorded
    // start position supplies the depth alone, not x or y.
    ExpectNear(HandPosition(), {200 * std::sin(0.75f * std::numbers::pi_v<float>), 70, 7});
    EXPECT_EQ(tap->Owner().LocalPosition(), HandPosition());
}

} // namespace
