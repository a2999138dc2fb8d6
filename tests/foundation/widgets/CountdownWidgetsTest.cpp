/*
 * Checks three countdown widgets on one shared canvas fixture: a text timer, a timer that runs
 * towards a wall-clock end time, and a sequence of number sprites. The text and sprite timers
 * follow game time, advanced by Step; the wall-clock timer can also be moved by jumping the
 * engine's clock. The two derived fixtures build their widget on an inactive object, activate it,
 * and only then subscribe to the finish event. Their tests count those events or record the frames
 * they came in.
 */
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/CountdownImageWidget.h"
#include "foundation/widgets/CountdownRealClockWidget.h"
#include "foundation/widgets/CountdownTextWidget.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pellarin::UI::Widgets;
using engine::Color;
using engine::Object;
using engine::TimeSpan;
using engine::Vector3;

namespace {

// Exact in binary, so half a second is exactly 32 frames and the frame numbers expected below are
// not blurred by rounding.
constexpr double kFrame = 1.0 / 64.0;
constexpr int kFramesPerSecond = 64;

// Base for all tests here. The derived fixtures rely on its constructor having run first, since
// they create their objects under canvas.
class CountdownWidgetsTest : public ::testing::Test {
protected:
    CountdownWidgetsTest() : canvas(Object::Create("Canvas")) { canvas.AddComponent<engine::Canvas>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Comes before canvas, so it is up when the constructor creates the canvas object, and it
    // outlives the members of the derived fixtures.
    engine::Engine engine;
    Object& canvas;
};

// --- text ---

TEST_F(CountdownWidgetsTest, TextWidgetFormatsSecondsAndMinutes) {
    using Format = CountdownTextWidget::TimerFormat;
    struct Case {
        Format format;
        float seconds;
        const char* text;
    };
    // Formats without minutes do not wrap at 60, so 65 s reads 65 or 065; with minutes it splits
    // into 1 and 05. The first number is padded only in the two-digit minute format.
    const Case cases[] = {
        {Format::SecondMinDigit, 65, "65"},
        {Format::SecondTwoDigit, 9, "09"},
        {Format::SecondThreeDigit, 65, "065"},
        {Format::MinuteMinDigitSecondTwoDigit, 65, "1:05"},
        {Format::MinuteMinDigitSecondTwoDigit, 9, "0:09"},
        {Format::MinuteTwoDigitSecondTwoDigit, 65, "01:05"},
        {Format::MinuteTwoDigitSecondTwoDigit, 9, "00:09"},
        {Format::MinuteTwoDigitSecondTwoDigit, 600, "10:00"},
    };
    Object& object = Object::Create("Timer", &canvas);
    engine::Label& label = object.AddComponent<engine::Label>();
    auto& widget = object.AddComponent<CountdownTextWidget>();
    // The object is active when the widget is added, so the zero is there without a step or a
    // start.
    EXPECT_EQ(label.Text(), "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        widget.timerFormat = c.format;
        // Each row restarts the widget while the previous countdown still runs; the new format and
        // time must show after one frame. For 600 s that frame has 599.98 s left, which rounds up
        // to 10:00.
        widget.StartCountdown(c.seconds);
        Step();
        EXPECT_EQ(label.Text(), c.text);
    }
}

TEST_F(CountdownWidgetsTest, TextWidgetWarningPulsesScaleAndColour) {
    Object& object = Object::Create("Timer", &canvas);
    // Kept inactive until its scale and the warning flag are set, so the widget comes up with both
    // in place.
    object.SetActive(false);
    // A base scale other than 1 shows that the pulse multiplies the object's own scale: its peak
    // is 2 x 1.4 = 2.8, not 1.4.
    object.SetLocalScale(Vector3(2, 2, 2));
    engine::Label& label = object.AddComponent<engine::Label>();
    auto& widget = object.AddComponent<CountdownTextWidget>();
    widget.useWarning = true;
    object.SetActive(true);
    int finished = 0;
    widget.OnCountdownFinished.Add([&] { ++finished; });
    widget.StartCountdown(4.0f);
    Step(kFramesPerSecond / 2); // 3.5 left
    EXPECT_EQ(object.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(label.GetColor(), Color::White());
    Step(kFramesPerSecond); // 2.5 left: the pulse's peak
    EXPECT_NEAR(object.LocalScale().x, 2.8f, 1e-5f);
    // The test sets no warning colour, so this red is the widget's default.
    EXPECT_TRUE(Color::Approximately(label.GetColor(), Color(1, 0, 0, 1), 1e-6f));
    Step(kFramesPerSecond / 2); // 2.0 left
    EXPECT_NEAR(object.LocalScale().x, 2.0f, 1e-5f);
    EXPECT_TRUE(Color::Approximately(label.GetColor(), Color::White(), 1e-6f));
    // Completes 32 + 64 + 32 + 128 = 256 frames, exactly the 4 s of the countdown.
    Step(2 * kFramesPerSecond);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label.Text(), "0");
    // The end leaves the warning colour on, although the pulse was back at white with 2 s left.
    EXPECT_EQ(label.GetColor(), Color(1, 0, 0, 1));
}

// --- real clock ---

class CountdownRealClockTest : public CountdownWidgetsTest {
protected:
    CountdownRealClockTest() {
        Object& object = Object::Create("RealClock", &canvas);
        object.SetActive(false);
        fill = &Object::Create("Fill", &object).AddComponent<engine::Image>();
        text = &Object::Create("Text", &object).AddComponent<engine::Label>();
        widget = &object.AddComponent<CountdownRealClockWidget>();
        widget->fillImage = engine::Ref<engine::Image>(fill);
        widget->timerText = engine::Ref<engine::Label>(text);
        object.SetActive(true);
        // Subscribed after activation, so the counter covers only what happens from here on.
        widget->OnCountdownFinished.Add([this] { ++finished; });
    }
    engine::Image* fill = nullptr;
    engine::Label* text = nullptr;
    CountdownRealClockWidget* widget = nullptr;
    int finished = 0;
};

// Hours and minutes are cut off, not rounded up: 2 h 30 min 30 s reads 02:30.
TEST_F(CountdownRealClockTest, ShowsHoursAndMinutesLeftAndFinishesPastTheEnd) {
    EXPECT_EQ(text->Text(), "00:00");
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    const TimeSpan left = TimeSpan::FromHours(2) + TimeSpan::FromMinutes(30) + TimeSpan::FromSeconds(30);
    const TimeSpan period = TimeSpan::FromHours(5);
    // Takes the moment of the end, not a duration. The period serves the fill only: about 9030 of
    // 18000 s gives a fill near 0.502.
    widget->StartCountdown(engine::Clock::LocalNow() + left, period);
    Step();
    EXPECT_EQ(text->Text(), "02:30");
    // The clock moves with the engine's frames, so one step takes one frame off the time left.
    const TimeSpan remaining = left - TimeSpan::FromSeconds(kFrame);
    EXPECT_EQ(fill->FillAmount(),
              static_cast<float>(static_cast<double>(remaining.Ticks()) / static_cast<double>(period.Ticks())));
    text->SetText("stale");
    // Ten seconds bring the 30 s part down to about 20 s, so the whole minutes stay at 2 h 30 min
    // and the marker text survives.
    Step(kFramesPerSecond * 10);
    EXPECT_EQ(text->Text(), "stale") << "rewritten only when the whole minutes change";
    // Moves the clock without running frames; the widget notices in the next step, with about 2 h
    // 29 min 20 s left.
    engine::Clock::Jump(TimeSpan::FromMinutes(1));
    Step();
    EXPECT_EQ(text->Text(), "02:29");
    // Jumps well past the end, so the time left would be negative; text and fill must still show
    // zero.
    engine::Clock::Jump(TimeSpan::FromHours(3));
    Step();
    EXPECT_EQ(text->Text(), "00:00");
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_FALSE(widget->IsCountdownActive());
    Step(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownRealClockTest, UnderAMinuteAfterIdleKeepsShowingZeroUntilTheEnd) {
    // Kept as built: the span last shown (zero) is not reset by a start, so under a minute left
    // never changes the whole minutes shown.
    widget->StartCountdown(engine::Clock::LocalNow() + TimeSpan::FromSeconds(30), TimeSpan::FromMinutes(1));
    // Covers 29 of the 30 s. The fill stays at 0 as well, although 30 s of a one-minute period
    // would be half, so it too waits for a change of the minutes shown.
    for (int i = 0; i < 29 * kFramesPerSecond; ++i) {
        Step();
        ASSERT_EQ(text->Text(), "00:00");
        ASSERT_EQ(fill->FillAmount(), 0.0f);
    }
    EXPECT_TRUE(widget->IsCountdownActive());
    // Carries the clock to 31 s, one second past the end, where the event still comes although the
    // display never changed.
    Step(2 * kFramesPerSecond);
    EXPECT_FALSE(widget->IsCountdownActive());
    EXPECT_EQ(finished, 1);
}

// --- image sequence ---

class CountdownImageTest : public CountdownWidgetsTest {
protected:
    CountdownImageTest()
        : texture("Numbers", 256, 64), one("1", &texture, engine::Rect(0, 0, 32, 64)),
          two("2", &texture, engine::Rect(32, 0, 32, 64)), three("3", &texture, engine::Rect(64, 0, 32, 64)),
          go("Go", &texture, engine::Rect(96, 0, 128, 64)) {
        Object& object = Object::Create("Numbers", &canvas);
        object.SetActive(false);
        image = &object.AddComponent<engine::Image>();
        widget = &object.AddComponent<CountdownImageWidget>();
        // Listed in counting order; the widget plays the list from its last entry, so 3 comes
        // first.
        widget->numberSprites = {{&one, "1"}, {&two, "2"}, {&three, "3"}};
        widget->finalSprite = {&go, "Go"};
        // Straight lines from 0 to 1 make the eased value equal to the progress, so half-way
        // through a number the alpha is exactly 0.5.
        widget->scaleAnimationCurve = engine::Curve::Linear(0, 0, 1, 1);
        widget->alphaAnimationCurve = engine::Curve::Linear(0, 0, 1, 1);
        // On activation the widget hides its own object again, which the first test below checks.
        object.SetActive(true);
        widget->OnCountdownFinished.Add([this] { finishedFrames.push_back(Frames()); });
    }
    // Frames since the start.
    int64_t Frames() const { return engine::Time::FrameCount() - startFrame; }
    // Notes the frame before starting, so Frames() counts the steps since this call, also on a
    // second run.
    void Start(bool waitFinalSprite) {
        startFrame = engine::Time::FrameCount();
        widget->StartCountdown(waitFinalSprite);
    }
    Object& Owner() const { return widget->Owner(); }

    // Declared before the sprites, because their initialisers take its address.
    engine::Texture texture;
    engine::Sprite one, two, three, go;
    engine::Image* image = nullptr;
    CountdownImageWidget* widget = nullptr;
    int64_t startFrame = 0;
    std::vector<int64_t> finishedFrames;
};

// Three numbers and the final sprite share 3 s, so each is up for 0.75 s or 48 frames. The steps
// land in the middle of each number, at frames 24, 72 and 120, away from the changes.
TEST_F(CountdownImageTest, PlaysNumbersFromTheLastThenTheFinalSprite) {
    EXPECT_FALSE(Owner().IsActiveSelf()) << "hidden until started";
    Start(false);
    EXPECT_TRUE(Owner().IsActiveSelf());
    EXPECT_EQ(widget->CountdownTotalDuration(), 3.0f);
    Step(24); // half-way through the first number
    EXPECT_EQ(image->GetSprite(), &three);
    // The image takes on the size of each sprite, 32 x 64 for a number and 128 x 64 for the final
    // one below.
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), engine::Vector2(32, 64));
    EXPECT_EQ(Owner().LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(image->Alpha(), 0.5f);
    Step(48);
    EXPECT_EQ(image->GetSprite(), &two);
    Step(48);
    EXPECT_EQ(image->GetSprite(), &one);
    Step(24); // 2.25 s: the final sprite comes up, and with it the event
    EXPECT_EQ(image->GetSprite(), &go);
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), engine::Vector2(128, 64));
    EXPECT_EQ(Owner().LocalScale(), Vector3(1, 1, 1));
    // 24 + 48 + 48 + 24 = 144 frames, which is 2.25 s. Without waiting, the event comes as the
    // final sprite appears.
    EXPECT_EQ(finishedFrames, std::vector<int64_t>{144});
    Step(48); // exactly 3 s: still up
    EXPECT_TRUE(Owner().IsActiveSelf());
    // The end test is strict: at frame 192 the time equals the total and the object stays, at 193
    // it is hidden.
    Step();
    EXPECT_FALSE(Owner().IsActiveSelf()) << "hidden in the first frame past the end";
    EXPECT_FALSE(widget->IsPlaying());
    EXPECT_EQ(finishedFrames, std::vector<int64_t>{144});
}

TEST_F(CountdownImageTest, TheEventFollowsTheWaitFlagAndTheFinalSprite) {
    // When told to wait, the widget raises the event in frame 193, together with hiding, instead
    // of at 144.
    Start(true);
    Step(4 * kFramesPerSecond);
    EXPECT_EQ(finishedFrames, std::vector<int64_t>{193}) << "at the very end";
    EXPECT_FALSE(Owner().IsActiveSelf());

    // The list is emptied so that the check after the second run sees only that run's events.
    finishedFrames.clear();
    widget->finalSprite = nullptr;
    Start(false);
    Step(4 * kFramesPerSecond);
    EXPECT_TRUE(finishedFrames.empty()) << "no final sprite, no wait: no event";
    EXPECT_FALSE(Owner().IsActiveSelf());
}

TEST_F(CountdownImageTest, ZeroTimeScaleHoldsTheSequence) {
    Start(false);
    Step(10);
    engine::Time::SetScale(0.0f);
    // 320 frames are more than the 192 of the whole sequence, so only the zero scale can keep the
    // first number up.
    Step(5 * kFramesPerSecond);
    EXPECT_EQ(image->GetSprite(), &three);
    EXPECT_TRUE(widget->IsPlaying());
    // The scale is set through a static call and not held by the fixture, so the test puts it back
    // itself.
    engine::Time::SetScale(1.0f);
}

} // namespace
