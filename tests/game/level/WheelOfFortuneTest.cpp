/*
 * Checks how a wheel of fortune weighs its slots, picks one, spins and hands out the prize, and
 * how it leaves when there is none. Most tests build a wheel through WheelRig, fill its bar or
 * call a later stage directly, step the clock and then read what the rig recorded from the wheel's
 * events. Several results are also checked just before they are due, so the order of bar, video,
 * spin, prize and departure is tested along with the outcome. Changes to the store or the video
 * reply must be made before the stage that reads them.
 */
#include "WheelRig.h"

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "game/level/WallTriggerEventSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using namespace WheelTests;

namespace {

// Signed change of the z angle from one frame to the next, taken the short way round.
float ZStep(float from, float to) {
    // The remainder keeps the sign of the difference and lies between -360 and 360, so one
    // correction is enough. From 350 to 10 it is -340, which becomes +20; from 10 to 350 it is
    // 340, which becomes -20. The result is right only while the wheel turns less than 180 degrees
    // a frame.
    float step = std::fmod(to - from, 360.0f);
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    return step;
}

} // namespace

// --- weights and picks ---------------------------------------------------------------------------

struct WeightCase {
    const char* name;
    std::vector<Slot> slots;
    // Unlocks the rig's locked items before the wheel is built, which makes character, collectible
    // and pet slots ineligible.
    bool storeEmpty;
    // Running sum of the eligible weights divided by their total, one value per slot. An
    // ineligible slot adds nothing and repeats the value before it.
    std::vector<float> cumulative;
    std::vector<std::pair<float, int32_t>> picks; // r -> slot
};

TEST(WheelOfFortune, CumulativeWeightsAndPicks) {
    // A draw r takes the first eligible slot whose cumulative value is at least r. Weights 10, 30
    // and 60 give 0.1, 0.4 and 1.0, so 0.35 and 0.4 both pick slot 1: the upper bound belongs to
    // the slot. With the store empty, the shipped badge weights 30, 20 and 10 are divided by 60
    // instead of 100. A slot of -1 means that nothing could be picked.
    const WeightCase cases[] = {
        {"three badges", {{kBadge, 10}, {kBadge, 30}, {kBadge, 60}}, false, {0.1f, 0.4f, 1.0f},
         {{0.35f, 1}, {0.05f, 0}, {0.4f, 1}, {1.0f, 2}}},
        {"the shipped slots, all kinds locked", ContentSlots(), false, {0.3f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f},
         {{0.0f, 0}, {0.55f, 2}, {0.7f, 3}, {0.8f, 4}, {0.95f, 5}}},
        {"the shipped slots, nothing left in the store", ContentSlots(), true,
         {0.5f, 5.0f / 6, 1.0f, 1.0f, 1.0f, 1.0f}, {{0.9f, 2}, {1.0f, 2}, {0.0f, 0}}},
        // A leading slot the store cannot give takes no draw, not even r = 0.
        {"an ineligible first slot", {{kCharacter, 50}, {kBadge, 50}}, true, {0.0f, 1.0f}, {{0.0f, 1}, {0.5f, 1}}},
        {"no weight at all: the last eligible slot", {{kBadge, 0}, {kBadge, 0}, {kPet, 0}}, true, {0, 0, 0},
         {{0.0f, 1}, {0.5f, 1}}},
        {"nothing eligible", {{kCharacter, 10}, {kPet, 10}}, true, {0, 0}, {{0.5f, -1}}},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own rig, because unlocked items and built wheels would otherwise
        // carry over. The store is emptied before Build, since the weights are worked out there.
        WheelRig rig;
        if (c.storeEmpty) rig.UnlockEverything();
        WheelOfFortune& wheel = rig.Build(c.slots);
        ASSERT_EQ(wheel.percents.size(), c.cumulative.size());
        for (size_t i = 0; i < c.cumulative.size(); ++i) EXPECT_NEAR(wheel.percents[i], c.cumulative[i], 1e-5f) << i;
        for (const auto& [r, slot] : c.picks) EXPECT_EQ(wheel.ChooseSlot(r), slot) << "r = " << r;
    }
}

TEST(WheelOfFortune, TheSpinTakesTheStoreAsItIsThen) {
    WheelRig rig;
    WheelOfFortune& wheel = rig.Build({{kCharacter, 100}, {kBadge, 0, 20}});
    EXPECT_EQ(wheel.ChooseSlot(0.5f), 0);
    rig.UnlockEverything(); // the last character went elsewhere after the wheel was set up
    // The character slot held all the weight at setup. With it ineligible the total drops to 0,
    // and the pick falls to the last eligible slot, the badge worth 20. So Turn must weigh the
    // slots again rather than use the stored values, and it pays before any frame is stepped.
    wheel.Turn();
    EXPECT_THAT(rig.badges, ElementsAre(20));
    // Waits beyond the three seconds after which a store prize would be handed out, so the empty
    // lists show that none was under way.
    rig.StepFor(3.5);
    EXPECT_TRUE(rig.prizes.empty());
    EXPECT_EQ(rig.handedOut, 0);
}

TEST(WheelOfFortune, NothingToGiveEndsTheStopWithoutAPrize) {
    WheelRig rig;
    rig.UnlockEverything();
    WheelOfFortune& wheel = rig.Build({{kCharacter, 50}, {kPet, 50}});
    rig.FillBar(wheel);
    rig.StepFor(0.1);
    // The completed video is still reported even though no slot can be picked. The wheel then
    // raises the no-reward event and starts to leave within 0.1 s, without spinning first.
    EXPECT_EQ(rig.rewardedDone.size(), 1u);
    EXPECT_EQ(rig.noRewards, 1);
    EXPECT_TRUE(rig.badges.empty() && rig.prizes.empty());
    EXPECT_TRUE(WheelRig::AnimatorOf(wheel).IsEnabled());
    EXPECT_EQ(rig.handedOut, 0);
}

// --- the spin ------------------------------------------------------------------------------------

TEST(WheelOfFortune, ABadgeSlotSpinsBackThreeTurnsAndPaysAtTheStart) {
    WheelRig rig;
    // Only slot 2 can win: 2 x 60 - 1080 = -960 degrees.
    WheelOfFortune& wheel = rig.Build({{kCharacter, 0}, {kPet, 0}, {kBadge, 10, 100}});
    rig.UnlockEverything();
    rig.FillBar(wheel);
    EXPECT_TRUE(rig.badges.empty()) << "the video has not reported yet";
    EXPECT_FALSE(WheelRig::ColliderOf(wheel).IsEnabled());
    ASSERT_EQ(rig.sdk->CallsOf("ShowRewardedVideo").size(), 1u);

    engine::Object& pivot = *wheel.rotationPivot;
    // The turn is summed frame by frame because an angle read once cannot tell full turns apart:
    // -960 degrees looks the same as 120.
    float turned = 0;
    float last = pivot.LocalEulerAngles().z;
    double paidAt = -1;
    const double start = engine::Time::UnscaledTimeAsDouble();
    while (engine::Time::UnscaledTimeAsDouble() - start < 3.2) {
        rig.engine.Step(kFrame);
        if (paidAt < 0 && !rig.badges.empty()) paidAt = engine::Time::UnscaledTimeAsDouble();
        const float now = pivot.LocalEulerAngles().z;
        turned += ZStep(last, now);
        last = now;
        // Until the winning slot has raised its unlock event, the sun has to stay hidden on every
        // frame of the spin.
        if (rig.unlocked.empty()) {
            EXPECT_FALSE(wheel.sun->IsActiveSelf());
        }
    }
    ASSERT_EQ(rig.rewardedDone.size(), 1u);
    EXPECT_EQ(rig.rewardedDone[0], &wheel.Owner());
    EXPECT_THAT(rig.badges, ElementsAre(100));
    EXPECT_NEAR(turned, -960.0f, 0.5f);
    EXPECT_THAT(rig.unlocked, ElementsAre(2));
    EXPECT_TRUE(wheel.sun->IsActiveSelf());
    EXPECT_TRUE(engine::Quaternion::Angle(pivot.LocalRotation(), engine::Quaternion::Euler(0, 0, -960)) < 0.1f);
    EXPECT_LE(paidAt - start, 2 * kFrame) << "the badge reaches the HUD as the wheel starts turning";

    EXPECT_FALSE(WheelRig::AnimatorOf(wheel).IsEnabled());
    // The loop ended at about 3.2 s, so this reaches 4.9 s, just short of departure. The next 0.2
    // s leads to 5.1 s, past five seconds even when the badge was paid two frames after the start.
    rig.StepFor(1.7);
    EXPECT_FALSE(WheelRig::AnimatorOf(wheel).IsEnabled());
    rig.StepFor(0.2);
    EXPECT_TRUE(WheelRig::AnimatorOf(wheel).IsEnabled()) << "the wheel leaves 5 s after the badge";
    EXPECT_EQ(rig.noRewards, 0);
}

struct StorePrizeCase {
    const char* type;
};

class WheelStorePrize : public ::testing::TestWithParam<StorePrizeCase> {};

TEST_P(WheelStorePrize, TheStoreGivesItThreeSecondsLaterAndTheWheelShowsIt) {
    const std::string type = GetParam().type;
    WheelRig rig;
    WheelOfFortune& wheel = rig.Build({{type, 100}, {kBadge, 0, 20}});
    // Names the item that the rig's store handler will unlock and select. Without it the hand-out
    // would be counted but no item would change.
    rig.winner = rig.KindOf(type);
    engine::Object& picture = wheel.spriteRenderer->Owner();
    const engine::Vector3 scale = picture.LocalScale();

    // Enters at the video's result, skipping the bar and the video, so the times below count from
    // the start of the spin.
    wheel.RewardedComplete(true);
    rig.StepFor(2.95);
    EXPECT_EQ(rig.handedOut, 0);
    EXPECT_TRUE(rig.prizes.empty());
    rig.StepFor(0.1);
    EXPECT_EQ(rig.handedOut, 1);
    EXPECT_THAT(rig.prizes, ElementsAre(type));
    EXPECT_EQ(wheel.spriteRenderer->GetSprite(), rig.winner.locked->storeVisual.Get()) << "the won item's picture";
    EXPECT_TRUE(rig.badges.empty());

    // At about 3.65 s the picture has reached the unlock position at three times the scale saved
    // before the spin. By 5.05 s it is hidden and the animator is on.
    rig.StepFor(0.6);
    EXPECT_TRUE(engine::Vector3::Approximately(picture.Position(), wheel.unlockPosition->Position(), 1e-3f));
    EXPECT_TRUE(engine::Vector3::Approximately(picture.LocalScale(), scale * 3.0f, 1e-3f));
    EXPECT_TRUE(picture.IsActiveSelf());
    EXPECT_FALSE(WheelRig::AnimatorOf(wheel).IsEnabled());
    rig.StepFor(1.4);
    EXPECT_FALSE(picture.IsActiveSelf());
    EXPECT_TRUE(WheelRig::AnimatorOf(wheel).IsEnabled());
    EXPECT_EQ(rig.noRewards, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WheelStorePrize,
                         ::testing::Values(StorePrizeCase{kCharacter}, StorePrizeCase{kCollectible},
                                           StorePrizeCase{kPet}));

// --- no prize --------------------------------------------------------------------------------------

TEST(WheelOfFortune, WithoutAVideoTheWheelLeavesWithoutAPrize) {
    WheelRig rig;
    rig.sdk->SetRewardedVideoAvailable(false);
    WheelOfFortune& wheel = rig.Build(ContentSlots());
    rig.FillBar(wheel);
    EXPECT_TRUE(wheel.isCompleted);
    // No frame has been stepped since the bar filled, so the event must be raised within the same
    // call that completed it.
    EXPECT_EQ(rig.noRewards, 1) << "the character may walk on at once";
    EXPECT_FALSE(WheelRig::ColliderOf(wheel).IsEnabled());
    EXPECT_FALSE(wheel.rewardedImage->IsActiveSelf());
    EXPECT_TRUE(WheelRig::AnimatorOf(wheel).IsEnabled());
    EXPECT_TRUE(rig.sdk->CallsOf("ShowRewardedVideo").empty());
}

TEST(WheelOfFortune, AVideoNotWatchedToTheEndGivesNothing) {
    WheelRig rig;
    rig.sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(false));
    WheelOfFortune& wheel = rig.Build(ContentSlots());
    rig.FillBar(wheel);
    EXPECT_EQ(rig.noRewards, 0);
    // Four seconds outlast a whole spin and a store hand-out, so a prize started by mistake would
    // have shown up by now.
    rig.StepFor(4);
    EXPECT_EQ(rig.noRewards, 1);
    EXPECT_TRUE(rig.rewardedDone.empty());
    EXPECT_TRUE(rig.badges.empty() && rig.prizes.empty());
    EXPECT_TRUE(wheel.isCompleted);
    EXPECT_TRUE(engine::Quaternion::Angle(wheel.rotationPivot->LocalRotation(), engine::Quaternion::Identity()) < 1e-3f);
}

TEST(WheelOfFortune, AVideoEndingAfterTheLevelWasRebuiltReachesNoWheel) {
    WheelRig rig;
    rig.sdk->SetRewardedReply(engine::ScriptedReply::Never());
    engine::Object& level = engine::Object::Create("Level 1");
    WheelOfFortune& wheel = rig.Build(ContentSlots(), &level);
    rig.FillBar(wheel);
    // Makes sure that a video result really is outstanding. Otherwise completing it later would do
    // nothing and the test would pass without testing anything.
    ASSERT_EQ(rig.sdk->WithheldShows(), 1);

    level.Destroy();
    rig.engine.Step(kFrame);
    engine::Object& next = engine::Object::Create("Level 2");
    WheelOfFortune& fresh = rig.Build(ContentSlots(), &next);
    // The result arrives as a success after the first wheel is gone. It must not pay out, mark the
    // new wheel as completed or log an error.
    rig.sdk->CompleteWithheld(true);
    rig.StepFor(4);
    EXPECT_TRUE(rig.rewardedDone.empty());
    EXPECT_TRUE(rig.badges.empty() && rig.prizes.empty());
    EXPECT_EQ(rig.noRewards, 0);
    EXPECT_FALSE(fresh.isCompleted);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

// --- the bar and the side choice -------------------------------------------------------------------

TEST(WheelOfFortune, OnlyTheCharacterFillsTheBarAndLeavingEarlyGivesNothing) {
    WheelRig rig;
    WheelOfFortune& wheel = rig.Build(ContentSlots());
    wheel.OnTriggerStay(*rig.otherCollider);
    EXPECT_EQ(wheel.bar->LocalScale().x, 0.0f);
    wheel.OnTriggerStay(*rig.playerCollider);
    wheel.OnTriggerStay(*rig.playerCollider);
    // Two steps at the rig's fill speed of 0.25 make 0.5. The other collider's earlier step must
    // have added nothing, or the bar would stand at 0.75.
    EXPECT_FLOAT_EQ(wheel.bar->LocalScale().x, 0.5f);
    wheel.OnTriggerExit(*rig.otherCollider);
    EXPECT_FALSE(wheel.isPassed);

    wheel.OnTriggerExit(*rig.playerCollider);
    EXPECT_TRUE(wheel.isPassed);
    EXPECT_FALSE(wheel.isCompleted);
    EXPECT_FALSE(WheelRig::ColliderOf(wheel).IsEnabled());
    EXPECT_TRUE(WheelRig::AnimatorOf(wheel).IsEnabled());
    rig.StepFor(1);
    EXPECT_TRUE(rig.sdk->CallsOf("ShowRewardedVideo").empty());
    EXPECT_EQ(rig.noRewards, 0) << "the player's own exit lets it go";
}

TEST(WheelOfFortune, OnlyTheAngelChoiceSetsTheWheelUpAgain) {
    WheelRig rig;
    WheelOfFortune& wheel = rig.Build(ContentSlots());
    wheel.rotationPivot->SetLocalEulerAngles({0, 0, 90});
    wheel.isCompleted = true;
    // Emptying the store after the build makes a new weighing visible: the first slot's share goes
    // from 30/100 = 0.3 to 30/60 = 0.5. The turned pivot and the set flag do the same for the rest
    // of the reset.
    rig.UnlockEverything();

    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_TRUE(wheel.isCompleted);
    EXPECT_NEAR(wheel.percents[0], 0.3f, 1e-5f) << "the devil side keeps the old weights";
    EXPECT_GT(engine::Quaternion::Angle(wheel.rotationPivot->LocalRotation(), engine::Quaternion::Identity()), 80.0f);

    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_FALSE(wheel.isCompleted);
    EXPECT_FALSE(wheel.isPassed);
    EXPECT_NEAR(wheel.percents[0], 0.5f, 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(wheel.rotationPivot->LocalRotation(), engine::Quaternion::Identity()), 1e-3f);
}
