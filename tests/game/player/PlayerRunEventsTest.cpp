/*
 * Checks how a run is interrupted and how it ends: the finish decision, fails and falls, obstacle
 * stops, the balance board, the wheel, the store preview, the bonus flight and revival. FinishRig
 * starts a run and subscribes to the player's own events, while PlayerRig records what the
 * gameplay controller reports and when. A test triggers an event by a direct call or by raising
 * it, steps the engine to just before and just after a delay, and compares flags, speed and
 * records. Times are read from the unscaled clock. isFallFail and the drag are static, and each
 * new PlayerRig resets them.
 */
#include "PlayerRig.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/level/EnvironmentController.h"
#include "game/level/WheelOfFortune.h"
#include "game/store/StorePanel.h"
#include "game/ui/MenuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector3;
using PlayerTests::Drag;
using PlayerTests::PlayerRig;

namespace {

// Has to match the default forwardSpeed of the settings. The checks for a restored speed compare
// with it exactly.
constexpr float kSpeed = 7.25f;

// None means that SetGoal is never called on the meter, which is a state of its own and not the
// same as either side.
enum class Goal { None, Angel, Devil };
// Fail raises OnFailFinish and reports false, NoWalk raises FinalWalkFinished and reports true,
// Walk opens the first door and reports nothing by itself.
enum class Ending { Fail, NoWalk, Walk };

const char* Name(Ending ending) {
    switch (ending) {
    case Ending::Fail: return "fail";
    case Ending::NoWalk: return "finish without a walk";
    case Ending::Walk: return "finish walk";
    }
    // Reached only by a value outside the enumeration, as the switch covers each named one.
    return "?";
}

struct FinishCase {
    Goal goal;
    int32_t points;
    bool oldFinish;
    Ending ending;
};

// Builds the trace text that names the failing row, for example "angel, 5 points, old finish".
std::string Describe(const FinishCase& c) {
    const char* goal = c.goal == Goal::None ? "no goal" : c.goal == Goal::Angel ? "angel" : "devil";
    return std::string(goal) + ", " + std::to_string(c.points) + " points" + (c.oldFinish ? ", old finish" : "");
}

// A player on a straight track whose finish road starts 14.5 units (2 s of walking) ahead.
struct FinishRig {
    FinishRig() {
        road = &rig.Straight("Road", {}, 100);
        finishRoad = &rig.Straight("FinishRoad", {0, 0, 14.5f}, 30);
        player = &rig.AddPlayer({road});
        rig.Start();
        rig.gameplay->StartGameplay();
        // The handlers capture this, so a FinishRig has to stay where it was constructed; a copy
        // or a move would leave them writing to the old object.
        player->OnFailFinish.Add(*player, [this](bool completed) { failFinishes.push_back(completed); });
        player->FinalWalkFinished.Add(*player, [this](bool celebrate) { noWalks.push_back(celebrate); });
        player->OpenFirstDoor.Add(*player, [this] { ++doors; });
        player->OnRoadFinish.Add(*player, [this] { ++roadFinishes; });
    }
    void SetGoal(Goal goal, int32_t points) {
        GoodnessController& meter = *player->goodnessController;
        if (goal != Goal::None) meter.SetGoal(goal == Goal::Angel);
        // Written straight to the field. Going through CountGoodness could fail the player on the
        // spot, as a loss of 100 does on an angel run, and the finish would have nothing left to
        // decide.
        meter.charityPoint = points;
    }

    PlayerRig rig;
    engine::Spline* road = nullptr;
    engine::Spline* finishRoad = nullptr;
    PlayerController* player = nullptr;
    std::vector<bool> failFinishes;
    std::vector<bool> noWalks;
    int doors = 0;
    int roadFinishes = 0;
};

} // namespace

class PlayerFinishDecision : public ::testing::TestWithParam<FinishCase> {};

TEST_P(PlayerFinishDecision, TheFinishRoadDecidesTheEndingOnArrival) {
    const FinishCase c = GetParam();
    SCOPED_TRACE(Describe(c) + " -> " + Name(c.ending));
    FinishRig f;
    f.player->isOldFinish = c.oldFinish;
    f.SetGoal(c.goal, c.points);
    // Moves the model off the centre line so that the check on arrival shows it being brought back
    // to the middle on the way.
    f.player->player->SetLocalPosition({1.5f, 0, 0});
    f.player->FinishRoad(f.finishRoad);
    EXPECT_EQ(f.player->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(f.player->HasInput()) << "no steering on the way";
    EXPECT_EQ(f.player->Offset(), 0.0f);

    // The road takes distance / walking speed: 2 s here.
    f.rig.StepFor(1.95);
    // 1.95 s at 7.25 units per second come to about 14.1 of the 14.5 units: nearly there, with no
    // ending chosen yet.
    EXPECT_GT(f.player->Owner().Position().z, 13.5f);
    EXPECT_TRUE(f.failFinishes.empty() && f.noWalks.empty() && f.doors == 0) << "still on the way";
    // Taken 0.05 s before the arrival at 2 s, which is why the report is expected 2.55 s after
    // this moment and not 2.5 s.
    const double decided = engine::Time::UnscaledTimeAsDouble();
    f.rig.StepFor(0.1);
    EXPECT_TRUE(Vector3::Approximately(f.player->Owner().Position(), {0, 0, 14.5f}, 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(f.player->player->LocalPosition(), Vector3::Zero(), 1e-4f));
    EXPECT_TRUE(f.player->IsCompletelyFinished());

    switch (c.ending) {
    case Ending::Fail:
        EXPECT_TRUE(f.player->failed);
        // The flag tells the two kinds of fail apart: true for one decided at the finish, false
        // for one on the track.
        EXPECT_EQ(f.failFinishes, std::vector<bool>{true}) << "the road was completed";
        EXPECT_EQ(f.roadFinishes, 1);
        EXPECT_EQ(PlayerRig::Sounds(), std::vector<std::string>{"FailCry"});
        break;
    case Ending::NoWalk:
        EXPECT_FALSE(f.player->failed);
        // The argument is false: this ending succeeds without a celebration.
        EXPECT_EQ(f.noWalks, std::vector<bool>{false});
        break;
    case Ending::Walk:
        EXPECT_EQ(f.doors, 1);
        EXPECT_TRUE(f.player->HasInput()) << "steered on the finish walk";
        EXPECT_TRUE(f.failFinishes.empty() && f.noWalks.empty());
        break;
    }

    // Longer than the 2.5 s delay of the report, so a report that is due has arrived and a second
    // one would show up in the count.
    f.rig.StepFor(3);
    EXPECT_NEAR(f.player->player->LocalPosition().y, 0, 1e-4f) << "no float-up at the finish";
    if (c.ending == Ending::Walk) {
        EXPECT_TRUE(f.rig.reports.empty()) << "the finish walk reports its own end";
        return;
    }
    ASSERT_EQ(f.rig.reports.size(), 1u);
    // Of the two endings left here, only the finish without a walk counts as a success.
    EXPECT_EQ(f.rig.reports[0], c.ending == Ending::NoWalk);
    EXPECT_NEAR(f.rig.reportTimes[0] - decided, 2.5 + 0.05, 0.06) << "reported 2.5 s after the decision";
}

// Goal x points x old finish -> ending. A wrong side fails even on the old finish.
INSTANTIATE_TEST_SUITE_P(Table, PlayerFinishDecision,
                         ::testing::Values(FinishCase{Goal::Angel, 5, false, Ending::Walk},
                                           FinishCase{Goal::Angel, 0, false, Ending::Fail},
                                           FinishCase{Goal::Angel, -5, false, Ending::Fail},
                                           FinishCase{Goal::Devil, -5, false, Ending::Walk},
                                           FinishCase{Goal::Devil, 0, false, Ending::Fail},
                                           FinishCase{Goal::Devil, 5, false, Ending::Fail},
                                           FinishCase{Goal::None, 0, false, Ending::NoWalk},
                                           FinishCase{Goal::None, 5, false, Ending::Walk},
                                           FinishCase{Goal::None, -5, false, Ending::Walk},
                                           FinishCase{Goal::Angel, 5, true, Ending::NoWalk},
                                           FinishCase{Goal::None, -5, true, Ending::NoWalk},
                                           FinishCase{Goal::Angel, 0, true, Ending::Fail},
                                           FinishCase{Goal::Devil, 0, true, Ending::Fail}));

TEST(PlayerRunEvents, TheEndOfTheTrackStartsTheFinishRoadWithThePoints) {
    FinishRig f;
    f.player->goodnessController->charityPoint = 12;
    std::vector<int32_t> finishes;
    // The handler starts the finish road from within the event, so the state checked below is
    // already in place when FinishRoadEvent returns.
    PlayerController::OnFinishStarted.Add(*f.player, [&](int32_t points) {
        finishes.push_back(points);
        f.player->FinishRoad(f.finishRoad);
    });
    f.player->FinishRoadEvent();
    EXPECT_EQ(finishes, std::vector<int32_t>{12});
    EXPECT_EQ(f.roadFinishes, 1);
    EXPECT_TRUE(f.player->IsFinishRoadStarted());
    EXPECT_EQ(f.player->FinishSplineComputer(), f.finishRoad);
}

TEST(PlayerRunEvents, AFinishWithoutAWalkRoadIsReportedAndChangesNothing) {
    FinishRig f;
    engine::LogCapture log;
    f.player->FinishRoad(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The call gives up before it touches the speed, so the character keeps walking instead of
    // standing with no road to take.
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed);
}

TEST(PlayerRunEvents, AGoodnessFailOnTheTrackFloatsTheCharacterUpAndReportsAfter25Seconds) {
    FinishRig f;
    GoodnessController& meter = *f.player->goodnessController;
    meter.SetGoal(true);
    int floats = 0;
    PlayerController::OnFailFly.Add(*f.player, [&] { ++floats; });
    f.rig.StepFor(0.5);
    const double failedAt = engine::Time::UnscaledTimeAsDouble();
    // The fail comes from within this call: the checks that follow hold before another frame has
    // run.
    meter.CountGoodness(-100);
    EXPECT_TRUE(f.player->failed);
    EXPECT_TRUE(f.player->IsCompletelyFinished());
    EXPECT_EQ(f.player->CurrentSpeed(), 0.0f);
    // False, as the road was not completed; a fail at the finish road passes true.
    EXPECT_EQ(f.failFinishes, std::vector<bool>{false});
    EXPECT_EQ(floats, 1);
    EXPECT_EQ(f.roadFinishes, 1);
    EXPECT_EQ(f.rig.Tracked(), std::vector<std::string>{"AngelCollectFail"});
    EXPECT_EQ(PlayerRig::Sounds(), std::vector<std::string>{"FailFly"});

    const float z = f.player->Owner().Position().z;
    // Half of the 2.5 s rise gives half of 7.5, which is 3.75. An eased rise would also pass here
    // only if it were symmetric.
    f.rig.StepFor(1.25);
    EXPECT_NEAR(f.player->player->LocalPosition().y, 3.75f, 0.1f) << "linear, 7.5 over 2.5 s";
    f.rig.StepFor(1.35);
    EXPECT_NEAR(f.player->player->LocalPosition().y, 7.5f, 1e-4f);
    EXPECT_EQ(f.player->Owner().Position().z, z) << "the walk stopped";
    ASSERT_EQ(f.rig.reports, std::vector<bool>{false});
    // The tolerance of 0.02 s is a little more than one frame, since a delay can only be seen to
    // end on a frame.
    EXPECT_NEAR(f.rig.reportTimes[0] - failedAt, 2.5, 0.02);
}

TEST(PlayerRunEvents, AHoleFallSinksTheCharacterAndReportsAfter22Seconds) {
    FinishRig f;
    const double fellAt = engine::Time::UnscaledTimeAsDouble();
    f.player->FallFinish();
    EXPECT_TRUE(PlayerController::isFallFail);
    EXPECT_TRUE(f.player->IsCompletelyFinished());
    EXPECT_FALSE(f.player->tracker2->IsActiveSelf());
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed) << "the speed is left; the walk stops by the finished flag";
    // The sinking is over after 2.1 s while the report is due at 2.2 s, so this point shows the
    // character at its full depth of -12 with nothing reported.
    f.rig.StepFor(2.1);
    EXPECT_NEAR(f.player->player->LocalPosition().y, -12, 1e-4f);
    EXPECT_TRUE(f.rig.reports.empty());
    f.rig.StepFor(0.2);
    ASSERT_EQ(f.rig.reports, std::vector<bool>{false});
    EXPECT_NEAR(f.rig.reportTimes[0] - fellAt, 2.2, 0.02);

    // The next level's player clears the flag at its first frame.
    f.rig.AddPlayer({f.road});
    // AddPlayer has pointed the rig at the new player, so Start activates that one; f.player still
    // refers to the one that fell.
    f.rig.Start();
    EXPECT_FALSE(PlayerController::isFallFail);
}

TEST(PlayerRunEvents, ABoardFallSlidesToItsSideBeforeSinking) {
    for (const bool left : {true, false}) {
        // A new rig for each side also resets isFallFail, so the check at the end of the second
        // round does not pass on the flag of the first.
        FinishRig f;
        f.player->BoardFallFinish(left);
        f.rig.StepFor(2.1);
        const float x = left ? -1.0f : 1.0f;
        EXPECT_NEAR(f.player->player->LocalPosition().x, x, 1e-4f) << left;
        // The tracker moves by the whole unit here, not by the half that trackerCoef gives while
        // steering.
        EXPECT_NEAR(f.player->tracker->LocalPosition().x, x, 1e-4f) << left;
        EXPECT_NEAR(f.player->player->LocalPosition().y, -12, 1e-4f) << left;
        EXPECT_TRUE(PlayerController::isFallFail);
    }
}

// A second hit during the stop of the first keeps the speed saved by the first.
TEST(PlayerRunEvents, TwoObstacleHitsInASecondStillWalkOnAtTheFormerSpeed) {
    FinishRig f;
    f.player->DynamicObstacleHit();
    EXPECT_EQ(f.player->CurrentSpeed(), 0.0f);
    f.rig.StepFor(0.5);
    // The speed is 0 at this moment. Saving it again would make both stops end with a restored
    // speed of 0, and the character would stand for good.
    f.player->DynamicObstacleHit();
    f.rig.StepFor(0.6);
    // At 1.1 s the first stop has ended and walking resumes, although the second, begun at 0.5 s,
    // is still running. Its end at about 1.5 s must leave the speed as it is.
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed) << "the first stop's end";
    f.rig.StepFor(0.5);
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed) << "the second stop's end";
    const float z = f.player->Owner().Position().z;
    f.rig.StepFor(1);
    EXPECT_NEAR(f.player->Owner().Position().z, z + kSpeed, 1e-3f);
}

// The character swap calls SetPlayerEvents before the player's first frame, which calls it
// again: the board still reaches the controller once.
TEST(PlayerRunEvents, TheBoardEventsReachThePlayerOnceAfterASwapBeforeTheFirstFrame) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 100);
    PlayerController& player = rig.AddPlayer({&road});
    PlayerRotation& first = *player.playerRotation;
    // Activated without a Step, so the player exists but its first frame is still to come. Start
    // would run that frame at once and lose the order this test needs.
    player.Owner().SetActive(true);
    // Subscribes to the first character. The call after the swap has to drop this subscription,
    // and the one made by the first frame must not add a second one to the new character.
    player.SetPlayerEvents();
    // The swap: a new character's balance component.
    PlayerRotation& swapped = engine::Object::Create("NewCharacter", &player.Owner()).AddComponent<PlayerRotation>();
    player.playerRotation = swapped;
    player.SetPlayerEvents();
    rig.Step(); // the first frame subscribes again
    rig.gameplay->StartGameplay();

    // One division gives 7.25 / 1.5 = 4.83; a doubled subscription would divide twice and give
    // 3.22.
    swapped.OnBoard.Raise(true);
    EXPECT_FLOAT_EQ(player.CurrentSpeed(), kSpeed / 1.5f) << "divided once";
    EXPECT_TRUE(player.IsBalanceBoard());
    // The model goes from 0 to 0.1, a tenth of the way to 1. Heard twice it would stand at 0.19.
    // The tracker takes half of the model's x.
    swapped.SetPosition.Raise(1.0f);
    EXPECT_NEAR(player.player->LocalPosition().x, 0.1f, 1e-5f) << "10 % of the gap per raise";
    EXPECT_NEAR(player.tracker2->LocalPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(player.tracker->LocalPosition().x, 0.05f, 1e-5f);

    // Were the old character still heard, stepping off its board would put the speed back to 7.25.
    first.OnBoard.Raise(false);
    EXPECT_FLOAT_EQ(player.CurrentSpeed(), kSpeed / 1.5f) << "the old character is no longer heard";
    swapped.OnBoard.Raise(false);
    EXPECT_FLOAT_EQ(player.CurrentSpeed(), kSpeed);
    // The speed returns at once, but the board flag is cleared only after a short turn of the
    // model, so some frames have to pass before the check.
    rig.StepFor(0.2);
    EXPECT_FALSE(player.IsBalanceBoard()) << "after the model has turned back";

    player.DeletePlayerEvents();
    // A fall would finish the run if the subscription were still there.
    swapped.OnFall.Raise(true);
    EXPECT_FALSE(player.IsCompletelyFinished());
}

// The reward to raise, by name, and the seconds from it until the character walks again.
struct WheelCase {
    const char* event;
    double delay;
};

class PlayerWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(PlayerWheel, TheCharacterStandsSteerableUntilTheRewardLetsItGo) {
    const WheelCase c = GetParam();
    FinishRig f;
    f.rig.StepFor(0.2);
    f.player->FortuneAreaEnter();
    EXPECT_TRUE(f.player->IsFortune());
    const float z = f.player->Owner().Position().z;
    Drag(1);
    // 1 inch at the sensitivity of 0.4 moves the offset by 0.4 although the walk stands still.
    f.rig.Step();
    Drag(0);
    EXPECT_FLOAT_EQ(f.player->Offset(), 0.4f) << "steerable while standing";

    // Copied into a string so that the comparisons below go by the text and not by the pointer.
    const std::string event = c.event;
    if (event == "BadgeReward") WheelOfFortune::BadgeReward.Raise(3);
    else if (event == "WheelCharacter") WheelOfFortune::WheelCharacter.Raise();
    else WheelOfFortune::WheelCollectible.Raise();
    // The two steps bracket the delay by a tenth of a second: a badge reward still holds the
    // character at 4.9 s and has let it go by 5.1 s.
    f.rig.StepFor(c.delay - 0.1);
    EXPECT_EQ(f.player->Owner().Position().z, z) << "still standing";
    EXPECT_TRUE(f.player->IsFortune());
    f.rig.StepFor(0.2);
    EXPECT_FALSE(f.player->IsFortune());
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed);
    EXPECT_GT(f.player->Owner().Position().z, z);
}

INSTANTIATE_TEST_SUITE_P(Rewards, PlayerWheel,
                         ::testing::Values(WheelCase{"BadgeReward", 5.0}, WheelCase{"WheelCharacter", 2.5},
                                           WheelCase{"WheelCollectible", 2.5}));

TEST(PlayerRunEvents, LeavingTheWheelAreaWalksOnAtOnce) {
    FinishRig f;
    f.player->FortuneAreaEnter();
    f.rig.StepFor(1);
    // No reward is raised, and the speed is back before another frame runs, without the delay a
    // reward brings.
    f.player->FortuneAreaExit();
    EXPECT_EQ(f.player->CurrentSpeed(), kSpeed);
}

TEST(PlayerRunEvents, TheStorePageStepsThePreviewAndItsCloseResetsThePoints) {
    FinishRig f;
    GoodnessController& meter = *f.player->goodnessController;
    MenuPanel::OnStorePageOpen.Raise();
    EXPECT_TRUE(f.player->isStoreOpen);
    EXPECT_EQ(meter.charityPoint, 0);
    // Just past 2 s, so that a step due at that moment has been taken.
    f.rig.StepFor(2.05);
    EXPECT_EQ(meter.charityPoint, 45);
    // Comes in the middle of the running preview. A second sequence would step the same
    // charityPoint and upset the count that leads to 70.
    MenuPanel::OnStorePageOpen.Raise(); // a second tap starts nothing more
    f.rig.StepFor(2);
    EXPECT_EQ(meter.charityPoint, 70);
    StorePanel::OnStorePageClose.Raise();
    EXPECT_FALSE(f.player->isStoreOpen);
    EXPECT_EQ(meter.charityPoint, 0);
    EXPECT_EQ(meter.storePointCounter, -1);
    // Waiting out another 4 s shows that closing stops the sequence itself; had only the points
    // been cleared, they would climb again.
    f.rig.StepFor(4);
    EXPECT_EQ(meter.charityPoint, 0) << "the preview has ended";

    MenuPanel::OnBoostRewarded.Raise();
    EXPECT_TRUE(f.player->isRewarded);
}

TEST(PlayerRunEvents, TheFinishGlideCentresTheCharacterOverASecond) {
    FinishRig f;
    // 5 inches at 0.4 give an offset of 2, inside the limit of 2.5, so the glide starts from an
    // unclamped value.
    Drag(5);
    f.rig.Step();
    Drag(0);
    ASSERT_EQ(f.player->Offset(), 2.0f);
    f.player->StopInput();
    // Called after StopInput, it turns the input back on for the length of the glide and off again
    // once the offset is 0. HasInput is therefore true here and false at the end.
    f.player->ResetOffset();
    EXPECT_TRUE(f.player->HasInput());
    f.rig.StepFor(0.5);
    EXPECT_GT(f.player->Offset(), 0.0f);
    EXPECT_LT(f.player->Offset(), 2.0f);
    f.rig.StepFor(0.6);
    EXPECT_EQ(f.player->Offset(), 0.0f);
    EXPECT_FALSE(f.player->HasInput());
}

TEST(PlayerRunEvents, TheBonusFlightGivesBackTheOffsetAndThePlaceOnTheTrack) {
    FinishRig f;
    std::vector<std::string> events;
    PlayerController::OnBonusStart.Add(*f.player, [&](bool) { events.push_back("start"); });
    PlayerController::OnBonusEnd.Add(*f.player, [&](bool) { events.push_back("end"); });
    Drag(3);
    f.rig.Step();
    Drag(0);
    f.rig.StepFor(1);
    // The shown offset, not the target, is what the flight keeps in bonusLocalPos and what becomes
    // the target afterwards, so the character returns to where it was seen.
    const float offset = f.player->CurrentOffset();
    const double percent = f.player->Percent();
    const Vector3 at = f.player->Owner().Position();

    f.player->BonusStart();
    EXPECT_FALSE(f.player->isActive);
    EXPECT_EQ(f.player->bonusLocalPos, offset);
    EXPECT_EQ(f.player->player->LocalPosition().x, 0.0f);
    f.player->Owner().SetPosition({-500, 10, -600}); // the flight carries the root away
    f.rig.StepFor(1);
    // The root was moved and a second went by, yet the place on the track is unchanged;
    // ReturnBonus relies on it to put the root back.
    EXPECT_EQ(f.player->Percent(), percent) << "the walk stands";

    f.player->ReturnBonus();
    EXPECT_TRUE(f.player->isActive);
    EXPECT_EQ(f.player->Offset(), offset);
    EXPECT_TRUE(Vector3::Approximately(f.player->Owner().Position(), at, 1e-4f));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

// A watched revive video: the run goes on from the next spline's start, 3 s later.
TEST(PlayerRunEvents, ARevivePutsTheCharacterOnTheNextSplineAndWalksThreeSecondsLater) {
    PlayerRig rig;
    engine::Spline& first = rig.Straight("First", {}, 30);
    engine::Spline& second = rig.Straight("Second", {0, 0, 30}, 30);
    PlayerController& player = rig.AddPlayer({&first, &second});
    int revives = 0;
    PlayerController::OnRevive.Add(player, [&] { ++revives; });
    rig.Start();
    rig.gameplay->StartGameplay();
    rig.StepFor(1);
    player.FallFinish();
    // The sinking is only half done after 1 s, so Revive also has to break off a movement that is
    // still running.
    rig.StepFor(1);

    // With the scale at 0 a wait on scaled time would never end, and the character would not walk
    // again.
    engine::Time::SetScale(0); // the revive's wait runs on unscaled time
    player.Revive();
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(player.IsCompletelyFinished());
    EXPECT_FALSE(PlayerController::isFallFail);
    EXPECT_EQ(player.GetSplineIndex(), 1);
    EXPECT_TRUE(Vector3::Approximately(player.Owner().Position(), {0, 0, 30}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(player.player->LocalPosition(), Vector3::Zero(), 1e-5f)) << "on the road";
    EXPECT_TRUE(player.tracker2->IsActiveSelf());
    rig.StepFor(1);
    EXPECT_TRUE(Vector3::Approximately(player.player->LocalPosition(), Vector3::Zero(), 1e-5f)) << "no more sinking";
    // Together with the second before it this makes 2.9 s, just short of the 3 s wait; the next
    // step goes to 3.1 s.
    rig.StepFor(1.9);
    EXPECT_EQ(player.CurrentSpeed(), 0.0f);
    rig.StepFor(0.2);
    EXPECT_EQ(player.CurrentSpeed(), kSpeed);
    engine::Time::SetScale(1);
    rig.StepFor(1);
    EXPECT_NEAR(player.Owner().Position().z, 30 + kSpeed, 0.2f);

    // Already on the last spline: back to its start.
    player.FailFinish(false);
    // The index already stands on the last of the two splines. Moving on by one would leave the
    // list, so Revive keeps index 1 and places the root at that spline's start, z 30.
    player.Revive();
    EXPECT_EQ(player.GetSplineIndex(), 1);
    EXPECT_FALSE(player.failed);
    EXPECT_TRUE(Vector3::Approximately(player.Owner().Position(), {0, 0, 30}, 1e-4f));
}

TEST(PlayerRunEvents, TheEnvironmentTakesTheNewPlayersLightAndPointsItDown) {
    PlayerRig rig;
    auto& environment = engine::Object::Create("Environment").AddComponent<EnvironmentController>();
    engine::Spline& road = rig.Straight("Road", {}, 10);
    PlayerController& player = rig.AddPlayer({&road});
    rig.Start();
    // The test never assigns the light to the environment; it has taken the light from the player
    // by the end of the player's first frame.
    ASSERT_EQ(environment.directionalLight.Get(), player.directionalLight.Get());
    // The light is a child of the root and turns with it. SetDirectionalLight therefore has to set
    // the rotation in world space, or the 40 degrees would remain in the result.
    player.Owner().SetRotation(engine::Quaternion::Euler(0, 40, 0));
    environment.SetDirectionalLight();
    EXPECT_TRUE(engine::Quaternion::Approximately(player.directionalLight->Rotation(),
                                                  engine::Quaternion::Euler(90, 0, 0), 1e-5f));
}

TEST(PlayerRunEvents, WithoutAGameManagerTheEndingsStillRun) {
    PlayerRig rig(false);
    engine::Spline& road = rig.Straight("Road", {}, 10);
    PlayerController& player = rig.AddPlayer({&road});
    rig.Start();
    // Without the game there is no gameplay controller to start the run, and rig.gameplay is null,
    // so the player is started directly.
    player.StartPlayer();
    EXPECT_EQ(player.CurrentSpeed(), kSpeed) << "the default settings";
    player.FallFinish();
    // Runs past the 2.2 s after which a fall is reported, so the moment of the report is passed
    // with nobody there to receive it.
    rig.StepFor(3);
    EXPECT_TRUE(player.IsCompletelyFinished());
}
