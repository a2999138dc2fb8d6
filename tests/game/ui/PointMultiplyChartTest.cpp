// The multiplier chart on a small fixture built in code: its bands, the live preview, and what
// the reward and no-thanks buttons raise with and without a rewarded video.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/AutoAnimation.h"
#include "game/ui/PointMultiplyChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// At this rate the chart's 0.1 s video delay is six frames, which explains the step counts in the
// tests.
constexpr double kFrame = 1.0 / 60.0;

// Builds a canvas with a chart, a pin and two buttons, and records what the chart raises. The test
// framework constructs a new fixture for every test, so the counters and the backend start afresh.
class ChartFixture : public ::testing::Test {
protected:
    ChartFixture() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The raw pointer is taken before the move, because the backend then belongs to
        // OrvanePlume and the local pointer is empty.
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));

        engine::Object& canvas = engine::Object::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::Object& chartObject = engine::Object::Create("Chart", &canvas);
        // The chart stays inactive until its pin and buttons are assigned, so nothing that runs on
        // activation meets an empty reference.
        chartObject.SetActive(false);
        chartObject.AddComponent<engine::RectTransform>();
        chart = &chartObject.AddComponent<UI::PointMultiplyChart>();
        pinObject = &engine::Object::Create("Pin", &chartObject);
        pinObject->AddComponent<engine::RectTransform>();
        pin = &pinObject->AddComponent<AutoAnimation>();
        // The pin starts disabled so that a test can see Activate enable it.
        pin->isEnabled = false;
        reward = &MakeButton("Reward", chartObject);
        noThanks = &MakeButton("NoThanks", chartObject);
        chart->pin = pin;
        chart->rewardButton = reward;
        chart->noThanksButton = noThanks;
        chartObject.SetActive(true);

        chart->PinStopped.Add([this] { ++stops; });
        chart->MultiplyEarned.Add([this](int32_t multiply) { earned.push_back(multiply); });
    }

    static engine::Button& MakeButton(const char* name, engine::Object& parent) {
        engine::Object& object = engine::Object::Create(name, &parent);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }

    // Turns the pin directly about the z axis. Tests call it with no step before the next read or
    // tap, so the pin's own animation has no frame in which to move it.
    void PinAt(float degrees) { pinObject->SetRotation(engine::Quaternion::Euler(0, 0, degrees)); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Declared before the engine, so it is constructed first and destroyed last and captures
    // messages for the engine's whole life.
    engine::LogCapture log;
    engine::Engine engine;
    engine::ScriptedServicesBackend* sdk = nullptr;
    UI::PointMultiplyChart* chart = nullptr;
    engine::Object* pinObject = nullptr;
    AutoAnimation* pin = nullptr;
    engine::Button* reward = nullptr;
    engine::Button* noThanks = nullptr;
    int stops = 0;
    std::vector<int32_t> earned;
};

} // namespace

TEST_F(ChartFixture, TheBandsKeepTheirBoundariesWhereverThePinReadsThem) {
    struct Case {
        float degrees;
        int32_t multiplier;
    };
    // The bands depend on the distance from 0: up to and including 15 gives 8, up to and including
    // 30 gives 4, below 45 gives 2, and the rest gives 1. Angles wrap first, so 350 counts as -10
    // and gives 8, and 335 counts as -25 and gives 4.
    const Case cases[] = {{0, 8},   {15, 8},   {-15, 8},  {15.1f, 4}, {30, 4},  {-30, 4}, {30.1f, 2},
                          {44.9f, 2}, {-44.9f, 2}, {45, 1}, {-45, 1},  {90, 1},  {350, 8}, {-350, 8},
                          {200, 1}, {335, 4},  {180, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(UI::PointMultiplyChart::MultiplierOfAngle(c.degrees), c.multiplier);
        // The same angle goes through a quaternion and back, which rounds it. Exactly 15, 30 and
        // 45 must still fall in the same band as in the direct call.
        PinAt(c.degrees);
        EXPECT_EQ(chart->GetMultiplier(), c.multiplier) << "read back from the pin at " << chart->PinAngle();
    }
}

TEST_F(ChartFixture, ThePreviewReportsChangesOnlyAndOneOnceThePinStops) {
    chart->Activate();
    EXPECT_TRUE(pin->isEnabled);
    bool changed = false;
    PinAt(40);
    EXPECT_EQ(chart->GetMultiplier(changed), 2);
    EXPECT_TRUE(changed) << "from the first value 0";

    // The caller has to clear the flag itself before each read, since the chart does not reset it.
    changed = false;
    PinAt(42);
    EXPECT_EQ(chart->GetMultiplier(changed), 2);
    EXPECT_FALSE(changed);

    // The flag is still false from the read at 42 degrees, so a true here comes from the move to
    // 50.
    PinAt(50);
    EXPECT_EQ(chart->GetMultiplier(changed), 1);
    EXPECT_TRUE(changed) << "x2 into x1";
    changed = false;
    PinAt(40);
    EXPECT_EQ(chart->GetMultiplier(changed), 2);
    EXPECT_TRUE(changed) << "and back";

    // The flag is only ever set: a true the caller left stays true.
    changed = true;
    EXPECT_EQ(chart->GetMultiplier(changed), 2);
    EXPECT_TRUE(changed);

    // The pin is put in the 8 band before it stops, so the preview of 1 cannot come from its
    // angle. The overload with the flag answers 1 for a stopped pin, while the one without it
    // still reads the band.
    PinAt(0);
    chart->NoThanksButtonClicked();
    changed = false;
    EXPECT_EQ(chart->GetMultiplier(changed), 1) << "a stopped pin previews x1";
    EXPECT_TRUE(changed);
    EXPECT_EQ(chart->GetMultiplier(), 8) << "the band under the frozen pin is still 8";
    EXPECT_EQ(chart->LastPreview(), 1);
}

TEST_F(ChartFixture, AWatchedVideoPaysTheBandOfTheFrozenPin) {
    sdk->SetRewardedVideoAvailable(true);
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    chart->Activate();
    Step();
    // Set after the step, so no frame runs between placing the pin at 20 degrees and the tap; 20
    // lies in the band that pays 4.
    PinAt(20);
    reward->Tap();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(pin->isEnabled);
    EXPECT_FALSE(reward->Interactable());
    EXPECT_FALSE(noThanks->Interactable());
    EXPECT_TRUE(sdk->CallsOf("ShowRewardedVideo").empty()) << "the video waits 0.1 s";
    // Three frames are 0.05 s, still inside the delay. The ten after them bring the total to 13
    // frames, about 0.22 s, which is past it.
    Step(3);
    EXPECT_TRUE(sdk->CallsOf("ShowRewardedVideo").empty());
    Step(10);
    const auto shows = sdk->CallsOf("ShowRewardedVideo");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].arguments.at(0), "Multiplier");
    // These frames give the scripted reply time to arrive; the payout comes with the reply, not
    // with the showing of the video.
    Step(3);
    EXPECT_EQ(earned, std::vector<int32_t>{4});
    ASSERT_EQ(sdk->CallsOf("TrackCustomEvent").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("TrackCustomEvent")[0].arguments.at(0), "Rewarded:PointMultiply");
    EXPECT_NEAR(chart->PinAngle(), 20, 0.01) << "frozen while the video played";
}

TEST_F(ChartFixture, AVideoClosedEarlyPaysOne) {
    sdk->SetRewardedVideoAvailable(true);
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(false));
    chart->Activate();
    // The pin is in the 8 band, so a payout of 1 can only follow from the video not being watched.
    PinAt(0);
    reward->Tap();
    Step(20);
    EXPECT_EQ(earned, std::vector<int32_t>{1});
    EXPECT_TRUE(sdk->CallsOf("TrackCustomEvent").empty());
}

TEST_F(ChartFixture, WithoutAVideoTheRewardStopsThePinAndWaitsThenADeclinePaysOne) {
    chart->Activate();
    PinAt(0);
    reward->Tap();
    EXPECT_EQ(stops, 1) << "stopped even without a video";
    EXPECT_FALSE(pin->isEnabled);
    // With no video to show, both buttons stay usable, so the player can try again or decline.
    EXPECT_TRUE(reward->Interactable());
    EXPECT_TRUE(noThanks->Interactable());
    // Half a second is well past the 0.1 s delay, so a video or payout that was merely late would
    // have shown up.
    Step(30);
    EXPECT_TRUE(earned.empty());
    EXPECT_TRUE(sdk->CallsOf("ShowRewardedVideo").empty());

    reward->Tap();
    EXPECT_EQ(stops, 2) << "each reward tap stops the pin again";
    noThanks->Tap();
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(earned, std::vector<int32_t>{1});
    EXPECT_FALSE(reward->Interactable());
    EXPECT_FALSE(noThanks->Interactable());
    // The payout closed both buttons, so neither tap may add a second entry.
    noThanks->Tap();
    reward->Tap();
    EXPECT_EQ(earned, std::vector<int32_t>{1}) << "once per activation";

    // Activating again enables the pin and both buttons for a new round.
    chart->Activate();
    EXPECT_TRUE(pin->isEnabled);
    EXPECT_TRUE(reward->Interactable());
    EXPECT_TRUE(noThanks->Interactable());
}
