// The fail panel on the shipped UI template inside the state-machine rig: the countdown that
// retries by itself, the skip paid by a video, the retry that fades in late, and the message.

#include "../flow/GameManagerRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/ui/FinishFailPanel.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

using ShellTests::ShellRig;

namespace {

// Menu of a stored level with the shipped panels, the rebuilds counted.
struct FailRig {
    explicit FailRig(int32_t level = 3) : rig(level) {}

    // The listener is added once the menu is reached, so level changes raised while the scene
    // starts are not counted and rebuilds is 0 when a test begins. It captures this, so a FailRig
    // has to stay at the address where it was built. The tests set the ads flags and the video
    // reply before calling it.
    void Start() {
        rig.Build();
        ASSERT_TRUE(rig.StepUntil(GameState::Menu));
        rig.gameplay->OnLevelChanged.Add([this](int32_t) { ++rebuilds; });
        panel = rig.ui->finishFailPanel.Get();
        ASSERT_NE(panel, nullptr);
    }
    void Lose() {
        rig.StartAndFinish(false);
        ASSERT_EQ(rig.manager->CurrentGameState(), GameState::FinishFail);
        ASSERT_TRUE(panel->IsShown());
    }
    // Frames of the rig's 0.25 s until `seconds` of game time have passed.
    void Wait(double seconds) { rig.Steps(static_cast<int>(seconds / ShellTests::kFrame + 0.5)); }

    ShellRig rig;
    FinishFailPanel* panel = nullptr;
    int rebuilds = 0;
};

} // namespace

TEST(FinishFailPanel, DoingNothingRetriesAfterFiveSecondsOfGameTimeWithTheRetryInterstitial) {
    FailRig fail;
    fail.rig.ads.interActive = true;
    fail.rig.ads.retryLevelInter = true;
    fail.rig.sdk->SetInterstitialAvailable(true);
    fail.Start();
    fail.Lose();
    ASSERT_NE(fail.panel->clock, nullptr);
    EXPECT_TRUE(fail.panel->clock->IsCountdownActive());

    // 4.75 s is 19 frames of 0.25 s, one short of the end; the single frame waited after the pause
    // below is the twentieth and completes the 5 s.
    fail.Wait(4.75);
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::FinishFail);
    // A paused game holds the countdown: it runs on game time.
    engine::Time::SetScale(0);
    // Forty frames pass at scale 0 without adding to the countdown; on real time it would have
    // ended here and the state would be Menu.
    fail.Wait(10);
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::FinishFail);
    engine::Time::SetScale(1);
    fail.Wait(0.25);
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(fail.rebuilds, 1);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 3) << "a retry never lowers or raises the level";
    EXPECT_EQ(fail.rig.Calls("ShowInterstitial").size(), 1u);
    EXPECT_FALSE(fail.panel->IsShown());

    // Hidden, the panel no longer listens: a later countdown end retries nothing.
    fail.panel->clock->StartCountdown(0.25f);
    // Four frames are well past the 0.25 s countdown, so a listener left on the clock would have
    // raised rebuilds to 2.
    fail.Wait(1);
    EXPECT_EQ(fail.rebuilds, 1);
}

TEST(FinishFailPanel, TheRetryButtonFadesInAndThenRetriesTheSameLevel) {
    FailRig fail;
    fail.Start();
    fail.Lose();
    // The taps fall at 1 s and 2 s, both before the clock ends at 5 s, so the return to the menu
    // can only come from the button.
    fail.Wait(1);
    fail.panel->retryButton->Tap();
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::FinishFail) << "not pressable during its fade-in";
    fail.Wait(1);
    fail.panel->retryButton->Tap();
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(fail.rebuilds, 1);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 3);
}

TEST(FinishFailPanel, TheSkipPassesTheLevelOnlyForAWatchedVideo) {
    struct Case {
        const char* name;
        bool rewardedActive;
        bool available;
        bool watched;
        size_t videos;
        int32_t levelAfter;
    };
    // Only the first row moves the level from 3 to 4. In the declined row the video plays but its
    // reply is false; in the last two no video is shown, and the watched flag is true there so
    // that a scripted reply alone is seen to pass nothing.
    const Case cases[] = {
        {"watched", true, true, true, 1, 4},
        {"declined", true, true, false, 1, 3},
        {"unavailable", true, false, true, 0, 3},
        {"rewarded off", false, true, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailRig fail;
        fail.rig.ads.rewardedActive = c.rewardedActive;
        fail.rig.sdk->SetRewardedVideoAvailable(c.available);
        fail.rig.sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(c.watched));
        fail.Start();
        fail.Lose();
        fail.panel->skipButton->Tap();
        fail.rig.Steps(1);
        EXPECT_EQ(fail.rig.Calls("ShowRewardedVideo").size(), c.videos);
        // Whatever the outcome, the tap leaves the panel: a skip that is not earned ends as a
        // retry of level 3, with one rebuild like the earned one.
        EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::Menu);
        EXPECT_EQ(Save::LevelSaveData::GetLevel(), c.levelAfter);
        EXPECT_EQ(fail.rebuilds, 1);
        size_t passes = 0;
        for (const auto& call : fail.rig.Calls("TrackCustomEvent")) passes += call.arguments.at(0) == "Rewarded:PassLevel";
        EXPECT_EQ(passes, c.levelAfter == 4 ? 1u : 0u);
    }
}

TEST(FinishFailPanel, ACountdownEndingUnderTheSkipVideoRebuildsTheLevelOnce) {
    FailRig fail;
    fail.rig.ads.rewardedActive = true;
    fail.rig.sdk->SetRewardedVideoAvailable(true);
    fail.rig.sdk->SetRewardedReply(engine::ScriptedReply::Never());
    fail.Start();
    fail.Lose();
    fail.Wait(2);
    fail.panel->skipButton->Tap();
    fail.Wait(5); // the clock runs out while the video plays
    EXPECT_FALSE(fail.panel->clock->IsCountdownActive());
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::FinishFail);
    // At 7 s the clock has ended, yet the panel waits for the video. A countdown that retried here
    // would rebuild level 3, and the reply would then rebuild again for level 4.
    EXPECT_EQ(fail.rebuilds, 0);

    fail.rig.sdk->CompleteWithheld(true);
    fail.rig.Steps(1);
    EXPECT_EQ(fail.rig.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(fail.rebuilds, 1);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 4);
}

TEST(FinishFailPanel, TheMessageSaysWhyTheRunFailed) {
    struct Case {
        bool fall;
        bool angel;
        bool almost, wrongAngel, wrongDevil;
    };
    // A fall shows the almost message for both sides; the side picks the message only when the run
    // failed on goodness.
    for (const Case& c : {Case{true, true, true, false, false}, Case{true, false, true, false, false},
                          Case{false, true, false, true, false}, Case{false, false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << (c.fall ? "fall, " : "goodness, ") << (c.angel ? "angel" : "devil"));
        FailRig fail;
        fail.Start();
        // Set before Lose, so that both flags are in place when the panel shows and chooses its
        // message.
        PlayerController::isFallFail = c.fall;
        GoodnessController::isAngel = c.angel;
        fail.Lose();
        FinishFailPanel& panel = *fail.panel;
        EXPECT_EQ(panel.almost->IsActiveSelf(), c.almost);
        EXPECT_EQ(panel.wrongTargetAngel->IsActiveSelf(), c.wrongAngel);
        EXPECT_EQ(panel.wrongTargetDevil->IsActiveSelf(), c.wrongDevil);
        EXPECT_FALSE(panel.wrongTargetAngelLocalized->IsActiveSelf());
        EXPECT_FALSE(panel.wrongTargetDevilLocalized->IsActiveSelf());

        // Replaces the caption with a text of the test's own, so finding Skip Level after the
        // panel hides proves that it was written again.
        panel.skipText->SetText("Watch to skip");
        panel.retryButton->Tap(); // refused: still fading in
        fail.Wait(2);
        panel.retryButton->Tap();
        EXPECT_FALSE(panel.IsShown());
        EXPECT_EQ(panel.skipText->Text(), "Skip Level");
        for (const auto* message : {&panel.almost, &panel.wrongTargetAngel, &panel.wrongTargetDevil})
            EXPECT_FALSE((*message)->IsActiveSelf()) << "hidden with the panel";
    }
}
