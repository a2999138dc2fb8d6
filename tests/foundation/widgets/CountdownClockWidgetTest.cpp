/*
 * Drives a countdown clock widget frame by frame and checks its text, fill, colours and finish
 * event. The fixture builds the clock on an inactive object, so a test can change settings first;
 * Start then activates it, StartCountdown sets the time, and Step advances the engine. Text and
 * fill are read only after a step, because the widget writes them in its late pass. Expected
 * values are compared exactly, which works because a frame is a power of two.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/CountdownClockWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pellarin::UI::Widgets;
using engine::Color;
using engine::Object;

namespace {

// 1/64 has an exact binary value, so 64 steps add up to exactly one second and a countdown ends on
// a predictable frame.
constexpr double kFrame = 1.0 / 64.0;
constexpr int kFramesPerSecond = 64;

// Holds one clock with a filled image and a label as children, each given a known base colour that
// the warning test compares against.
class CountdownClockWidgetTest : public ::testing::Test {
protected:
    CountdownClockWidgetTest() : canvas(Object::Create("Canvas")) {
        canvas.AddComponent<engine::Canvas>();
        Object& clock = Object::Create("Clock", &canvas);
        // Inactive while it is put together, so the widget is not brought up before its image and
        // label references are set.
        clock.SetActive(false);
        fill = &Object::Create("Fill", &clock).AddComponent<engine::Image>();
        fill->SetType(engine::Image::Type::Filled);
        fill->SetColor(fillBase);
        text = &Object::Create("Text", &clock).AddComponent<engine::Label>();
        text->SetColor(textBase);
        widget = &clock.AddComponent<CountdownClockWidget>();
        widget->fillImage = engine::Ref<engine::Image>(fill);
        widget->timerText = engine::Ref<engine::Label>(text);
    }
    // Call once the settings that matter at creation are in place, and before StartCountdown.
    void Start() { widget->Owner().SetActive(true); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Declared before canvas, because members are initialised in this order and the canvas is
    // created while the engine is already up.
    engine::Engine engine;
    Object& canvas;
    const Color fillBase{0.2f, 0.4f, 0.6f, 1.0f};
    const Color textBase{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Image* fill = nullptr;
    engine::Label* text = nullptr;
    CountdownClockWidget* widget = nullptr;
};

// The format is chosen before Start, so the zero written at creation already has two digits.
TEST_F(CountdownClockWidgetTest, CreationShowsAnEmptyZero) {
    widget->timerFormat = CountdownClockWidget::TimerFormat::SecondTwoDigit;
    Start();
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(text->Text(), "00");
    EXPECT_FALSE(widget->IsCountdownActive());
}

// Remaining time is rounded up for display: one frame into a 5 s countdown 4.98 s are left and the
// text still says 5.
TEST_F(CountdownClockWidgetTest, FiveSecondsCountDownInEveryFormatAndFinishOnce) {
    struct FormatCase {
        CountdownClockWidget::TimerFormat format;
        std::vector<std::string> texts; // shown in each second, then at the end
    };
    // The last row casts 7, which is none of the formats listed above it, and expects an empty
    // text while fill and finish event work as usual.
    const FormatCase cases[] = {
        {CountdownClockWidget::TimerFormat::SecondMinDigit, {"5", "4", "3", "2", "1", "0"}},
        {CountdownClockWidget::TimerFormat::SecondTwoDigit, {"05", "04", "03", "02", "01", "00"}},
        {CountdownClockWidget::TimerFormat::SecondThreeDigit, {"005", "004", "003", "002", "001", "000"}},
        {static_cast<CountdownClockWidget::TimerFormat>(7), {"", "", "", "", "", ""}},
    };
    // One widget serves all rows, so each later row also checks a start after a finished
    // countdown.
    Start();
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        widget->timerFormat = c.format;
        int finished = 0;
        int64_t finishedFrame = -1;
        // The handler refers to locals of this loop pass, so it has to be removed by its token
        // before the pass ends; otherwise the next row's finish would write to dead variables.
        const engine::EventToken token = widget->OnCountdownFinished.Add([&] {
            ++finished;
            finishedFrame = engine::Time::FrameCount();
        });
        widget->StartCountdown(5.0f);
        EXPECT_TRUE(widget->IsCountdownActive());
        EXPECT_EQ(widget->TimeLeft(), 5.0f);
        // Read before the first step, so the difference to finishedFrame is the number of steps
        // taken, 320 for 5 s.
        const int64_t startFrame = engine::Time::FrameCount();
        std::vector<std::string> shown;
        // Starts above a full fill of 1, so the first comparison holds whatever the fill is.
        float previousFill = 2.0f;
        // Runs one second beyond the end, so that a second finish event would be counted.
        for (int frame = 1; frame <= 6 * kFramesPerSecond; ++frame) {
            Step();
            // Picks frames 1, 65, 129, 193, 257, 320 and 321. The text at frame 65, with 3.98 s
            // left, is 4.
            if (frame % kFramesPerSecond == 1 || frame == 5 * kFramesPerSecond) shown.push_back(text->Text());
            EXPECT_LE(fill->FillAmount(), previousFill);
            previousFill = fill->FillAmount();
        }
        // Samples: the first frame of each second (5 of them), the finish frame, then one more.
        shown.pop_back();
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(finishedFrame, startFrame + 5 * kFramesPerSecond) << "the first pass at the finish time";
        EXPECT_EQ(fill->FillAmount(), 0.0f);
        EXPECT_FALSE(widget->IsCountdownActive());
        EXPECT_EQ(widget->TimeLeftClamped(), 0.0f);
        widget->OnCountdownFinished.Remove(token);
    }
}

// After 64 frames 3 of 4 s are left, and 3/4 is exact in a float, so no tolerance is needed.
TEST_F(CountdownClockWidgetTest, TheFillIsTheFractionLeftAfterTheNextLatePass) {
    Start();
    widget->StartCountdown(4.0f);
    EXPECT_EQ(fill->FillAmount(), 0.0f) << "unchanged until the late pass";
    Step(kFramesPerSecond);
    EXPECT_EQ(fill->FillAmount(), 0.75f);
    EXPECT_EQ(text->Text(), "3");
}

TEST_F(CountdownClockWidgetTest, RestartRewritesTheTextEvenWithTheSameSeconds) {
    Start();
    widget->StartCountdown(3.0f);
    Step();
    EXPECT_EQ(text->Text(), "3");
    // Overwriting the label by hand makes a later write by the widget visible, even one with the
    // same digits.
    text->SetText("stale");
    widget->StartCountdown(3.0f);
    Step();
    EXPECT_EQ(text->Text(), "3");
    // After this second frame 2.97 s are left, which still rounds up to 3, so the widget leaves
    // the label alone.
    text->SetText("stale");
    Step();
    EXPECT_EQ(text->Text(), "stale") << "the same seconds are not written twice";
}

// The pulse reaches the full warning colour on the half seconds 2.5, 1.5 and 0.5 and is back at
// the base colours at 2 and 1. At 3.5 it has not begun, and at 0 the warning colour stays.
TEST_F(CountdownClockWidgetTest, WarningPulsesInTheLastSeconds) {
    widget->useWarning = true;
    widget->warningColor = Color(1, 0, 0, 1);
    Start();
    widget->StartCountdown(5.0f);
    struct Sample {
        double left;
        bool warning; // full warning colour, otherwise base colours
    };
    const Sample samples[] = {{4.0, false}, {3.5, false}, {2.5, true}, {2.0, false},
                              {1.5, true},  {1.0, false}, {0.5, true}, {0.0, true}};
    double left = 5.0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.left);
        // Steps only the distance from the previous sample: 64 frames from 5.0 to 4.0, then 32 to
        // 3.5. Samples must therefore be listed with falling times on whole frames.
        Step(static_cast<int>((left - s.left) * kFramesPerSecond));
        left = s.left;
        const Color expectedText = s.warning ? widget->warningColor : textBase;
        const Color expectedFill = s.warning ? widget->warningColor : fillBase;
        EXPECT_TRUE(Color::Approximately(text->GetColor(), expectedText, 1e-6f)) << text->GetColor();
        EXPECT_TRUE(Color::Approximately(fill->GetColor(), expectedFill, 1e-6f)) << fill->GetColor();
    }
    Step(10);
    EXPECT_EQ(text->GetColor(), widget->warningColor) << "kept after the end";
    // A new start has to bring the base colours back, since the finished countdown left the
    // warning colour on.
    widget->StartCountdown(5.0f);
    Step();
    EXPECT_EQ(text->GetColor(), textBase);
    EXPECT_EQ(fill->GetColor(), fillBase);
}

TEST_F(CountdownClockWidgetTest, GameTimeDrivesTheCountdown) {
    Start();
    widget->StartCountdown(1.0f);
    engine::Time::SetScale(0.0f);
    // 320 frames at scale zero are five times the whole duration, yet no game time passes, so the
    // fill stays at a full 1.
    Step(5 * kFramesPerSecond);
    EXPECT_TRUE(widget->IsCountdownActive());
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    engine::Time::SetScale(1.0f);
    Step(kFramesPerSecond);
    EXPECT_FALSE(widget->IsCountdownActive());
}

// With a duration of zero the fraction left would be 0/0, so the exact fill of 0 also shows that
// no NaN reaches the image.
TEST_F(CountdownClockWidgetTest, ZeroDurationEndsAtTheFirstPass) {
    Start();
    int finished = 0;
    widget->OnCountdownFinished.Add([&] { ++finished; });
    widget->StartCountdown(0.0f);
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(text->Text(), "0");
    // Further passes must not raise the event again.
    Step(3);
    EXPECT_EQ(finished, 1);
}

} // namespace
