/*
 * Checks the goodness meter of a player built in code on a straight road. MeterRig subscribes to
 * the meter's events before it starts the engine, and the tests then move the points through
 * CountGoodness, a raised wall event, the store page or a direct write to charityPoint. The
 * results are read back from the recorded events, the meter's fields, the log and the tracked
 * calls. The chosen side and the wall event are static, so they belong to no single rig, and tests
 * that depend on them set them first.
 */
#include "PlayerRig.h"

#include "engine/core/Log.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerOutfitController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using PlayerTests::PlayerRig;

namespace {

// A player whose meter has had its first frame (the default bands: -100 .. 100).
struct MeterRig {
    // The starting point and the listeners must be in place before rig.Start(), because the first
    // frame already reads the one and raises InitializeOutfit to the others. The listeners capture
    // this, so a MeterRig has to stay where it was built.
    explicit MeterRig(int32_t startingPoint = 0) {
        road = &rig.Straight("Road", {}, 100);
        player = &rig.AddPlayer({road});
        meter = player->goodnessController.Get();
        meter->startingPoint = startingPoint;
        meter->InitializeOutfit.Add(*meter, [this](int32_t steps) { outfitSteps = steps; });
        meter->FailFinish.Add(*meter, [this](bool completed) { fails.push_back(completed); });
        meter->GoodnessChanged.Add(*meter, [this](int32_t points) { changes.push_back(points); });
        rig.Start();
    }

    PlayerRig rig;
    engine::Spline* road = nullptr;
    PlayerController* player = nullptr;
    GoodnessController* meter = nullptr;
    // Stays empty until InitializeOutfit is raised, which keeps "not raised" apart from a step
    // count of 0.
    std::optional<int32_t> outfitSteps;
    std::vector<bool> fails;
    std::vector<int32_t> changes;
};

} // namespace

TEST(GoodnessMeter, TheFirstFrameTakesTheFailBoundsAndThePlayer) {
    MeterRig m;
    EXPECT_EQ(m.meter->charityRange, engine::Vector2(-100, 100));
    EXPECT_EQ(m.meter->playerController.Get(), m.player);
    EXPECT_EQ(m.meter->storePointCounter, -1);
    EXPECT_EQ(m.meter->totalPoint, 0);
    EXPECT_FALSE(m.outfitSteps.has_value()) << "0 lies inside the start window";

    // New bands: read again on request.
    PlayerOutfitController& outfit = *m.meter->playerOutfitController;
    // The two bands are lopsided on purpose: -80 can only come from the low end of Devil and 90
    // only from the high end of Angel, so a mirrored or swapped bound would show.
    outfit.thresholdNew[PlayerType::Devil] = {-80, -60};
    outfit.thresholdNew[PlayerType::Angel] = {60, 90};
    m.meter->SetMinMax();
    EXPECT_EQ(m.meter->charityRange, engine::Vector2(-80, 90));
}

TEST(GoodnessMeter, WithoutTierBandsTheBoundsStayAndTheProblemIsLogged) {
    PlayerRig rig;
    PlayerController& player = rig.AddPlayer({&rig.Straight("Road", {}, 10)});
    // Cleared before the start, since the first frame is what reads the bands. With nothing to
    // read, charityRange keeps its (0, 0).
    player.goodnessController->playerOutfitController = nullptr;
    engine::LogCapture log;
    rig.Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(player.goodnessController->charityRange, engine::Vector2(0, 0));
}

// The starting point is divided by five toward zero to give the steps, and the window reaches five
// to each side of that multiple. For 12 that is 2 steps, a base of 10 and a window of 5 to 15; for
// -12 it is -2 steps and -15 to -5. A start of 4 gives zero steps, so no event is raised and steps
// is empty.
struct StartCase {
    int32_t startingPoint;
    int32_t up;
    int32_t down;
    std::optional<int32_t> steps;
};

class GoodnessStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(GoodnessStart, TheStartWindowMovesInStepsOfFiveAroundTheStartingPoint) {
    const StartCase c = GetParam();
    MeterRig m(c.startingPoint);
    EXPECT_EQ(m.meter->totalPoint, c.startingPoint);
    EXPECT_EQ(m.meter->goodnessUp, c.up) << c.startingPoint;
    EXPECT_EQ(m.meter->goodnessDown, c.down) << c.startingPoint;
    EXPECT_EQ(m.outfitSteps, c.steps) << c.startingPoint;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoodnessStart,
                         ::testing::Values(StartCase{0, 5, -5, std::nullopt}, StartCase{4, 5, -5, std::nullopt},
                                           StartCase{5, 10, 0, 1}, StartCase{12, 15, 5, 2}, StartCase{-5, 0, -10, -1},
                                           StartCase{-12, -5, -15, -2}));

// With the angel goal the run fails at -100 or below, with the devil goal at 100 or above; -99 and
// 99 are still inside. The bound on the goal's own side does not fail the run. The tracked name is
// compared only when fails is true.
struct FailCase {
    std::optional<bool> angelGoal; // none: no side chosen yet
    int32_t points;
    bool fails;
    const char* tracked;
};

class GoodnessFailBounds : public ::testing::TestWithParam<FailCase> {};

TEST_P(GoodnessFailBounds, ReachingTheBoundOppositeToTheGoalFailsTheRun) {
    const FailCase c = GetParam();
    MeterRig m;
    // Without a side SetGoal is not called at all, and then even -150 or 150 does not fail the
    // run.
    if (c.angelGoal.has_value()) m.meter->SetGoal(*c.angelGoal);
    m.meter->CountGoodness(c.points, 0);
    EXPECT_EQ(m.meter->charityPoint, c.points);
    EXPECT_EQ(m.changes, std::vector<int32_t>{c.points}) << "raised in every case";
    if (!c.fails) {
        EXPECT_TRUE(m.fails.empty()) << c.points;
        EXPECT_TRUE(m.rig.Tracked().empty());
        EXPECT_FALSE(m.player->failed);
        return;
    }
    EXPECT_EQ(m.fails, std::vector<bool>{false}) << c.points;
    EXPECT_EQ(m.rig.Tracked(), std::vector<std::string>{c.tracked});
    // The outfit may sound a tier change as well (the goal here is set without the wall).
    const std::vector<std::string> sounds = PlayerRig::Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FailFly"), 1);
    EXPECT_TRUE(m.player->failed) << "the player's fail sequence listens";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodnessFailBounds,
    ::testing::Values(FailCase{true, -100, true, "AngelCollectFail"}, FailCase{true, -99, false, ""},
                      FailCase{true, -140, true, "AngelCollectFail"}, FailCase{true, 100, false, ""},
                      FailCase{false, 100, true, "DevilCollectFail"}, FailCase{false, 99, false, ""},
                      FailCase{false, -100, false, ""}, FailCase{std::nullopt, -150, false, ""},
                      FailCase{std::nullopt, 150, false, ""}));

// The second count moves the total from -100 to -105. The meter does not remember that it has
// failed, so each count that ends at or beyond the bound raises and tracks the failure anew.
TEST(GoodnessMeter, ACountBeyondTheBoundFailsAgain) {
    MeterRig m;
    m.meter->SetGoal(true);
    m.meter->CountGoodness(-100);
    m.meter->CountGoodness(-5);
    EXPECT_EQ(m.fails.size(), 2u);
    EXPECT_EQ(m.rig.Tracked(), (std::vector<std::string>{"AngelCollectFail", "AngelCollectFail"}));
}

TEST(GoodnessMeter, TheFinishWalkFractionGoesTowardThePointsOwnBound) {
    MeterRig m;
    for (const auto& [points, fraction] : {std::pair{-50, 0.5f}, std::pair{50, 0.5f}, std::pair{100, 1.0f},
                                           std::pair{0, 0.0f}, std::pair{1, 0.01f}, std::pair{-100, 1.0f}}) {
        // Written straight to the field, so only the fraction is under test and no fail check of
        // CountGoodness runs at -100. The fraction is the points over the bound of the same sign:
        // 50 / 100 and -50 / -100 both give 0.5.
        m.meter->charityPoint = points;
        EXPECT_FLOAT_EQ(m.meter->FinishMove(), fraction) << points;
    }
}

TEST(GoodnessMeter, TheWingsPickupFillsTheGapToTheWingBonusOnTheSide) {
    MeterRig m;
    struct Case {
        bool angel;
        int32_t points;
        int32_t missing;
    };
    // The bonus stands at 140 on the angel side and -140 on the devil side, and the result is the
    // signed way there: 140 - (-20) = 160, and -140 - 10 = -150. Points already past the bonus,
    // such as 150, need 0 and are not pulled back.
    for (const Case& c : {Case{true, 100, 40}, Case{true, 150, 0}, Case{true, -20, 160}, Case{false, -100, -40},
                          Case{false, -150, 0}, Case{false, 10, -150}}) {
        GoodnessController::isAngel = c.angel;
        m.meter->charityPoint = c.points;
        EXPECT_EQ(m.meter->MissingPointForWings(), c.missing) << c.angel << " " << c.points;
    }

    // The last case left 10 points on the devil side, where the full list gave -150. A result of 0
    // therefore comes from the failed lookup in this short list.
    m.meter->storePoints = {0, 70, 115};
    engine::LogCapture log;
    EXPECT_EQ(m.meter->MissingPointForWings(), 0) << "no wing entry";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(GoodnessMeter, TheMenuBoostCountsTowardTheChosenSide) {
    for (const bool angel : {true, false}) {
        MeterRig m;
        // The boost is taken first and adds no points yet; the wall event then adds them with the
        // sign of the chosen side. A total of 140 lies past the fail bound of 100, which makes the
        // empty fail list below meaningful.
        m.player->OnRewardedBoost();
        WallTriggerEventSender::Triggered.Raise(angel);
        EXPECT_EQ(m.meter->charityPoint, angel ? 140 : -140) << angel;
        EXPECT_TRUE(m.fails.empty()) << "no goal is set by the meter itself";
    }
    MeterRig plain;
    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_EQ(plain.meter->charityPoint, 0) << "without the boost nothing is added";
}

// While the store is open the character shows each tier in turn, 2 s (game time) each.
TEST(GoodnessMeter, TheStorePreviewCyclesTheRebuiltTierPoints) {
    MeterRig m;
    std::vector<int32_t> shown;
    m.meter->GoodnessSet.Add(*m.meter, [&](int32_t points) { shown.push_back(points); });
    m.player->StorePageOpen();
    // Opening the store shows the first entry at once and each 2 s adds one more, so eight steps
    // give nine values and wrap past the seventh entry. The extra 0.05 s keeps rounding of frame
    // times from ending a step just before its change.
    for (int i = 0; i < 8; ++i) m.rig.StepFor(2.05);
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 45, 70, 85, -85, -70, -45, 0, 45}));
    EXPECT_EQ(m.meter->storePoints, (std::vector<int32_t>{0, 45, 70, 85, -85, -70, -45}));

    m.player->StorePageClose();
    EXPECT_EQ(m.meter->charityPoint, 0);
    EXPECT_EQ(m.meter->storePointCounter, -1);
    // Long enough for two more entries, had the preview gone on.
    m.rig.StepFor(4);
    EXPECT_EQ(shown.back(), 0) << "the preview has stopped";

    // The rebuilt list stays for the level: the boost now adds 85.
    m.player->OnRewardedBoost();
    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_EQ(m.meter->charityPoint, 85);
}

// Closed and opened again within a step, the store runs one preview, not two at once.
TEST(GoodnessMeter, AStoreReopenedWithinAStepRunsOnePreview) {
    MeterRig m;
    std::vector<int32_t> shown;
    m.meter->GoodnessSet.Add(*m.meter, [&](int32_t points) { shown.push_back(points); });
    m.player->StorePageOpen();
    m.rig.StepFor(1);
    m.player->StorePageClose();
    m.player->StorePageOpen();
    m.rig.StepFor(2.05);
    // The zeros come from the first opening, the closing and the second opening. The 45 is due 2 s
    // after the second opening; a first preview still running would have added its own entry after
    // only 1 s.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 0, 45}));
    m.rig.StepFor(2);
    EXPECT_EQ(shown.back(), 70);
    // One more entry after two more seconds; two previews side by side would have added two.
    EXPECT_EQ(shown.size(), 5u);
}

TEST(GoodnessMeter, TheStorePreviewStandsStillWhileTheGameIsPaused) {
    MeterRig m;
    m.player->StorePageOpen();
    engine::Time::SetScale(0);
    m.rig.StepFor(5);
    EXPECT_EQ(m.meter->charityPoint, 0);
    // The scale is global to the engine, so it is put back before the preview can be seen to go
    // on. The 5 s spent at scale 0 do not count toward the 2 s of the first entry.
    engine::Time::SetScale(1);
    m.rig.StepFor(2.05);
    EXPECT_EQ(m.meter->charityPoint, 45);
}

TEST(GoodnessMeter, AReviveRestartsJustInsideTheGoalsDecentBand) {
    MeterRig m;
    m.meter->SetGoal(true);
    // Puts the points on the angel goal's fail bound without raising a failure, so the revive is
    // the only thing that acts here. It lands on 30, five points above the 25 where Decent opens
    // by default.
    m.meter->charityPoint = -100;
    m.player->Revive();
    EXPECT_EQ(m.meter->charityPoint, 30);
}
