/*
 * Flies a player root through a bonus level and checks the start, the path and the end of the
 * flight against positions worked out by hand. FlightRig builds the scene and counts two static
 * events; the flying tests then set the walking speed, call PlayBonus with the gate and the
 * outfit, and step time on. The flight takes over the player's speed at PlayBonus, so ChangeSpeed
 * has to come first. An end is asked for by running past the last spline or by FinishBonus, and it
 * takes effect 0.3 s later in unscaled time.
 */
#include "PlayerRootRig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A sixteenth of a second is exact in binary, so sums of frames carry no rounding. The 0.3 s quit
// delay falls between four frames (0.25 s) and five (0.3125 s), which lets the tests check both
// sides of it.
constexpr double kFrame = 1.0 / 16;
constexpr float kSplineLength = 10;

// A player root with the bonus flight, a main road, and a gate leading to a bonus level of two
// straight splines laid one after the other along +z, away from the road.
struct FlightRig : PlayerTests::PlayerRootRig {
    FlightRig() : PlayerRootRig({}, kFrame) {
        flight = &root->AddComponent<PlayerBonusController>();
        flight->playerController = player;
        flight->playerOutfitController = outfit;
        flight->angelTrail = Hidden("AngelTrail");
        flight->demonTrail = Hidden("DemonTrail");

        engine::Object& road = engine::Object::Create("Road");
        auto& main = road.AddComponent<engine::Spline>();
        main.kind = engine::SplineKind::Linear;
        main.points = {{0, 0, 0}, {0, 0, 100}};
        player->splineList = {engine::Ref<engine::Spline>(&main)};
        player->splineComputer = &main;

        engine::Object& level = engine::Object::Create("BonusLevel");
        // Road and bonus path both run along +z from z = 0, so x is what tells them apart: 0 on
        // the road, 100 in the bonus level.
        level.SetPosition({100, 0, 0});
        bonusLevel = &level.AddComponent<BonusLevelController>();
        // The points are local to their piece, so piece 0 covers world z 0 to 10 and piece 1
        // covers 10 to 20. The ends meet, and the tests treat the path as one line of length 2 *
        // kSplineLength.
        for (int i = 0; i < 2; ++i) {
            engine::Object& piece = engine::Object::Create("Spline" + std::to_string(i), &level);
            piece.SetLocalPosition({0, 0, kSplineLength * static_cast<float>(i)});
            auto& spline = piece.AddComponent<engine::Spline>();
            spline.kind = engine::SplineKind::Linear;
            spline.points = {{0, 0, 0}, {0, 0, kSplineLength}};
        }
        // Collects the splines of the children, so both pieces must be parented and carry their
        // spline by now.
        bonusLevel->UpdateChildSplines();

        engine::Object& gateObject = engine::Object::Create("Gate");
        gateObject.AddComponent<engine::BoxCollider>().isTrigger = true;
        gate = &gateObject.AddComponent<Game::BonusController>();
        gate->bonusLevel = bonusLevel;

        // The events are static and outlive the rig, while the handlers hold this. The tokens are
        // kept so that the destructor can take the handlers out; otherwise a later rig's flight
        // would call into a dead one.
        started = PlayerBonusController::OnBonusStarted.Add([this] { ++startedCount; });
        finished = PlayerBonusController::OnBonusFinished.Add([this] { ++finishedCount; });
        // One frame runs after everything is wired, so the components' first frame finds the scene
        // complete.
        Step(kFrame);
    }
    ~FlightRig() {
        PlayerBonusController::OnBonusStarted.Remove(started);
        PlayerBonusController::OnBonusFinished.Remove(finished);
    }

    // The flight speed the player hands over at the gate.
    float WalkSpeed() const { return player->CurrentSpeed() * player->SpeedMultiplier(); }

    PlayerBonusController* flight = nullptr;
    BonusLevelController* bonusLevel = nullptr;
    Game::BonusController* gate = nullptr;
    engine::EventToken started;
    engine::EventToken finished;
    int startedCount = 0;
    int finishedCount = 0;
};

// Matches a part of the message, so a test does not depend on the full wording of the error.
bool LoggedError(const engine::LogCapture& log, const std::string& part) {
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error && entry.message.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(BonusFlight, FliesBothSplinesAtTheWalkingSpeedOfTheGate) {
    struct Case {
        bool slowed;
        float multiplier;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 1}, Case{false, 1.5f}}) {
        SCOPED_TRACE(std::string(c.slowed ? "slowed" : "walking") + " x" + std::to_string(c.multiplier));
        FlightRig rig;
        rig.player->ChangeSpeed(c.slowed);
        rig.flight->speedMultiplier = c.multiplier;
        const float walk = rig.WalkSpeed();
        // At a speed of 0 the expected distance would stay 0 and the loop below would only prove
        // that the root stands still.
        ASSERT_GT(walk, 0);

        rig.flight->PlayBonus(rig.gate, rig.outfit);
        EXPECT_TRUE(rig.flight->IsEnabled());
        // The flight's own multiplier is not part of CurrentSpeed; it scales the distance flown.
        // At x1.5 the reported speed is still walk, while one frame covers walk * 1.5 / 16.
        EXPECT_FLOAT_EQ(rig.flight->CurrentSpeed(), walk);
        EXPECT_EQ(rig.startedCount, 1);
        // Placed on the first spline's start, heading along it.
        EXPECT_NEAR(rig.root->Position().x, 100, 1e-4);
        EXPECT_NEAR(rig.root->Position().z, 0, 1e-4);
        EXPECT_NEAR(rig.root->Forward().z, 1, 1e-4);

        // Frame by frame, until the second spline is reached.
        double flown = 0;
        // Stops short of the frame that would reach z = 20, because there the flight asks for its
        // end and the root no longer advances. The cap of 200 bounds the run when the walk is
        // slow.
        for (int frame = 0; frame < 200 && flown + walk * c.multiplier * kFrame < 2 * kSplineLength; ++frame) {
            rig.Step(kFrame);
            flown += walk * c.multiplier * kFrame;
            EXPECT_NEAR(rig.root->Position().z, flown, 1e-3) << "frame " << frame;
            // The joint at z = 10 belongs to the second spline, hence >= and not >.
            EXPECT_EQ(rig.flight->SplineIndex(), flown >= kSplineLength ? 1 : 0) << "frame " << frame;
        }
        EXPECT_NEAR(rig.root->Position().x, 100, 1e-4);
        EXPECT_EQ(rig.finishedCount, 0);
    }
}

TEST(BonusFlight, AFlightThatRunsOutQuitsOnceAtTheEndOfItsLastSpline) {
    FlightRig rig;
    // The goal is set before PlayBonus because the trail is chosen from it at the start: angel
    // here, demon in the next test.
    rig.goodness->isGoalAngel = true;
    rig.player->ChangeSpeed(false);
    rig.flight->PlayBonus(rig.gate, rig.outfit);
    EXPECT_TRUE(rig.flight->angelTrail->IsActiveSelf());
    EXPECT_FALSE(rig.flight->demonTrail->IsActiveSelf());

    // Fly up to the frame that runs past the end.
    const float perFrame = rig.WalkSpeed() * static_cast<float>(kFrame);
    int frames = 0;
    // Counts the frames that stay below the path's length of 20. At a speed of 4, for example, a
    // frame covers 0.25, and the loop ends after 79 frames at 19.75, since an 80th would land on
    // 20.
    while ((frames + 1) * perFrame < 2 * kSplineLength) {
        rig.Step(kFrame);
        ++frames;
    }
    const float lastZ = rig.root->Position().z;
    rig.Step(kFrame);
    // The end asked for: the root waits where it was while the quit is 0.3 s away.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rig.flight->IsEnabled());
        EXPECT_FLOAT_EQ(rig.root->Position().z, lastZ);
        rig.Step(kFrame);
    }
    EXPECT_EQ(rig.finishedCount, 0);
    // The three frames above are 0.1875 s of the wait; these two bring it to 0.3125 s, past the
    // 0.3 s.
    rig.Step(2 * kFrame);
    EXPECT_EQ(rig.finishedCount, 1);
    EXPECT_FALSE(rig.flight->IsEnabled());
    EXPECT_TRUE(rig.flight->IsFinished());
    EXPECT_FALSE(rig.flight->angelTrail->IsActiveSelf());
    EXPECT_FALSE(rig.flight->demonTrail->IsActiveSelf());

    // Every frame of the wait asked again; the flight still ended only once.
    rig.Step(1);
    EXPECT_EQ(rig.finishedCount, 1);
}

TEST(BonusFlight, AnEndTriggerQuitsOnceAfterItsDelayWhileTheFlightGoesOn) {
    FlightRig rig;
    rig.goodness->isGoalAngel = false;
    rig.player->ChangeSpeed(false);
    rig.flight->PlayBonus(rig.gate, rig.outfit);
    EXPECT_TRUE(rig.flight->demonTrail->IsActiveSelf());
    rig.Step(0.5);

    rig.flight->FinishBonus();
    const float atTrigger = rig.root->Position().z;
    rig.Step(2 * kFrame);
    EXPECT_GT(rig.root->Position().z, atTrigger);
    // A second trigger contact during the wait changes nothing, and the wait is unscaled.
    rig.flight->FinishBonus();
    // A scaled wait would now stand still at 0.125 s. Two more frames make 0.25 s, still too
    // short, and a third makes 0.3125 s. Had the second FinishBonus restarted the wait, only
    // 0.1875 s would have passed by then and the count would still be 0.
    engine::Time::SetScale(0);
    rig.Step(2 * kFrame);
    EXPECT_EQ(rig.finishedCount, 0);
    rig.Step(kFrame);
    EXPECT_EQ(rig.finishedCount, 1);
    engine::Time::SetScale(1);
    rig.Step(1);
    EXPECT_EQ(rig.finishedCount, 1);
    EXPECT_FALSE(rig.flight->IsEnabled());
    EXPECT_FALSE(rig.flight->demonTrail->IsActiveSelf());
}

TEST(BonusFlight, AnEndWithoutAFlightIsIgnored) {
    FlightRig rig;
    rig.flight->FinishBonus();
    // One second is well past the quit delay, so an end queued by the call above would show up in
    // the count.
    rig.Step(1);
    EXPECT_EQ(rig.finishedCount, 0);
    EXPECT_FALSE(rig.flight->IsFinished());
}

TEST(BonusFlight, ASecondFlightStartsAfreshFromItsFirstSpline) {
    FlightRig rig;
    rig.player->ChangeSpeed(false);
    rig.flight->PlayBonus(rig.gate, rig.outfit);
    // Long enough for the whole path and the quit delay at walking speed.
    rig.Step(4);
    ASSERT_EQ(rig.finishedCount, 1);

    rig.flight->PlayBonus(rig.gate, rig.outfit);
    rig.Step(kFrame);
    // Spline 0 and a distance of exactly one frame show that nothing of the first flight's
    // progress is carried over.
    EXPECT_EQ(rig.flight->SplineIndex(), 0);
    EXPECT_NEAR(rig.root->Position().z, rig.WalkSpeed() * kFrame, 1e-3);
    rig.Step(4);
    EXPECT_EQ(rig.finishedCount, 2);
}

TEST(BonusFlight, AGateWithoutABonusLevelGivesTheWalkBack) {
    struct Case {
        const char* what;
        bool noGate;
        bool noLevel;
        bool noSplines;
    };
    for (const Case& c : {Case{"no gate", true, false, false}, Case{"no level", false, true, false},
                          Case{"no splines", false, false, true}}) {
        SCOPED_TRACE(c.what);
        FlightRig rig;
        if (c.noLevel) rig.gate->bonusLevel = nullptr;
        // The rig's constructor has already collected two splines, so the list is emptied by hand
        // after it.
        if (c.noSplines) rig.bonusLevel->splineComputers.clear();
        engine::LogCapture log;
        rig.flight->PlayBonus(c.noGate ? nullptr : rig.gate, rig.outfit);
        EXPECT_TRUE(LoggedError(log, c.noGate ? "no bonus gate" : c.noLevel ? "no bonus level" : "no spline"));
        EXPECT_FALSE(rig.flight->IsEnabled());
        EXPECT_EQ(rig.startedCount, 0);
        // The refused start must not leave a delayed end behind either.
        rig.Step(1);
        EXPECT_EQ(rig.finishedCount, 0);
    }
}
