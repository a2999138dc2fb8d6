// The player's answers to the wheel's pet prize and to a wheel that ends without a prize.

#include "PlayerRig.h"

#include "game/level/WheelOfFortune.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

using PlayerTests::PlayerRig;

namespace {

// The speed expected once the wheel lets go, compared exactly by both release tests.
constexpr float kSpeed = 7.25f;

struct StandingPlayer {
    StandingPlayer() {
        player = &rig.AddPlayer({&rig.Straight("Road", {}, 100)});
        rig.Start();
        rig.gameplay->StartGameplay();
        rig.StepFor(0.2);
        // Entering after 0.2 s of play means the wheel interrupts a run that is already under way.
        player->FortuneAreaEnter();
    }
    PlayerRig rig;
    PlayerController* player = nullptr;
};

} // namespace

TEST(PlayerWheelAnswers, APetPrizeWalksOnLikeAPickupSet) {
    StandingPlayer s;
    const float z = s.player->Owner().Position().z;
    WheelOfFortune::WheelPet.Raise();
    // The two steps bracket the hold after a pet prize: still on at 2.4 s with z unmoved, over by
    // 2.6 s.
    s.rig.StepFor(2.4);
    EXPECT_TRUE(s.player->IsFortune());
    EXPECT_EQ(s.player->Owner().Position().z, z);
    s.rig.StepFor(0.2);
    EXPECT_FALSE(s.player->IsFortune());
    EXPECT_EQ(s.player->CurrentSpeed(), kSpeed);
    EXPECT_GT(s.player->Owner().Position().z, z);
}

TEST(PlayerWheelAnswers, AWheelWithoutAPrizeLetsTheCharacterGoAtOnce) {
    StandingPlayer s;
    // No frame is stepped before the checks, so the release has to happen inside the event itself.
    WheelOfFortune::WheelNoReward.Raise();
    EXPECT_FALSE(s.player->IsFortune());
    EXPECT_EQ(s.player->CurrentSpeed(), kSpeed);
}

TEST(PlayerWheelAnswers, ANoPrizeEventAwayFromTheWheelChangesNothing) {
    StandingPlayer s;
    // With the area left, the event must not restart a character that the obstacle has stopped.
    s.player->FortuneAreaExit();
    s.player->DynamicObstacleHit(); // stopped for another reason
    const float stopped = s.player->CurrentSpeed();
    WheelOfFortune::WheelNoReward.Raise();
    EXPECT_EQ(s.player->CurrentSpeed(), stopped);
}
