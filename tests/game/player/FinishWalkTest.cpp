/*
 * Drives the run's finish from the choice of side to the reported win: the walk, the take-off and
 * glide with wings, the landing on a chart slot and the chest. The rig's StartFinish sets the
 * points, hands over the finish area and starts the walk; after that the tests only step frames,
 * hold or release the touch, and wait for a state to be reached. The points must be set before the
 * area is handed over, since they pick the side. Times are compared on the unscaled clock with
 * about a frame of slack for each wait, because a wait can only end on a frame.
 */
#include "FinishRig.h"

#include "engine/physics/Physics.h"
#include "game/liveops/MagnetController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using FinishTests::FinishRig;
using engine::Vector3;

namespace {

// At 1/60 s a frame this is 0.1 units per frame, which the distances and fractions below build on.
constexpr float kSpeed = 6;

// Counts chestOpened for the test's lifetime.
struct ChestLog {
    ChestLog() {
        // The event is static and the handler holds this object's address, so the token is kept to
        // take the handler off again in the destructor. Left in place, it would be called on a
        // dead object by a later test.
        token = FinishController::chestOpened.Add([this](bool angel) { (angel ? angel_ : devil_) += 1; });
    }
    ~ChestLog() { FinishController::chestOpened.Remove(token); }
    int angel_ = 0;
    int devil_ = 0;
    engine::EventToken token;
};

} // namespace

TEST(FinishWalk, TheWalkFractionFollowsTheFinishMove) {
    struct Case {
        float finishMove;
        bool wing;
        float percent;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Without wings the fraction is twice the finish move, held between 0.2 and 0.99: 0.25 gives
    // 0.5, 0.05 is raised to 0.2 and 0.5 is cut to 0.99. Not-a-number ends at the lower bound.
    // Wings give 0.99 whatever the move is.
    for (const Case& c : {Case{0, false, 0.2f}, Case{0.05f, false, 0.2f}, Case{0.1f, false, 0.2f},
                          Case{0.25f, false, 0.5f}, Case{0.4f, false, 0.8f}, Case{0.5f, false, 0.99f},
                          Case{3, false, 0.99f}, Case{nan, false, 0.2f}, Case{0, true, 0.99f},
                          Case{0.25f, true, 0.99f}}) {
        EXPECT_FLOAT_EQ(PlayerFinishController::WalkPercent(c.finishMove, c.wing), c.percent)
            << c.finishMove << (c.wing ? " with wings" : "");
    }
}

TEST(FinishWalk, TheLandingLastsAQuarterOfItsDistanceTimesOnePointTwoFiveBeyondTwoUnits) {
    struct Case {
        float distance;
        float seconds;
    };
    // Up to and including 2 units the time is a flat 1.25 s. Beyond that 10 gives 10 x 0.25 x 1.25
    // = 3.125, and 3 gives 0.9375, which is shorter than the flat time.
    for (const Case& c : {Case{0, 1.25f}, Case{1, 1.25f}, Case{2, 1.25f}, Case{3, 0.9375f}, Case{10, 3.125f}}) {
        EXPECT_FLOAT_EQ(PlayerFinishController::LandingDuration(c.distance), c.seconds) << c.distance;
    }
}

TEST(FinishWalk, AFailedPlayerGetsNoFinish) {
    FinishRig rig;
    FinishController& area = rig.AddFinish({0, 0, 30}, {{0, 0, 30}, {0, 0, 60}});
    // Set before the area is offered, because SetSpline is where a failed player is turned away;
    // the finish and its spline then stay null.
    rig.player->failed = true;
    rig.finish->SetSpline(&area);
    EXPECT_FALSE(rig.finish->IsActive());
    EXPECT_EQ(rig.finish->Finish(), nullptr);
    EXPECT_EQ(rig.finish->FinishSpline(), nullptr);
}

TEST(FinishWalk, ThePointsChooseTheSideAndItsWings) {
    struct Case {
        int32_t points;
        bool angel;
        bool wings;
    };
    // Only angel wings are worn, so the devil finish never glides.
    for (const Case& c : {Case{12, true, true}, Case{1, true, true}, Case{0, false, false}, Case{-9, false, false}}) {
        FinishRig rig;
        Wing& wing = rig.AddWing(true, 2, 2, 4);
        FinishController& area = rig.AddFinish({0, 0, 30}, {{0, 0, 30}, {0, 0, 60}});
        rig.Step();
        rig.meter->charityPoint = c.points;
        rig.finish->SetSpline(&area);
        // Zero belongs to the devil side, so a single point is enough for the angel finish.
        const SingleFinish& side = c.angel ? *area.finishAngel : *area.finishDevil;
        EXPECT_TRUE(rig.finish->IsActive()) << c.points;
        EXPECT_EQ(rig.finish->IsAngelFinish(), c.angel) << c.points;
        EXPECT_EQ(rig.finish->FinishSpline(), side.walkRoad.Get()) << c.points;
        EXPECT_EQ(rig.finish->FlyRoad(), side.flyRoad.Get()) << c.points;
        EXPECT_EQ(rig.finish->IsWingActive(), c.wings) << c.points;
        EXPECT_EQ(rig.finish->ActiveWing(), c.wings ? &wing : nullptr) << c.points;
    }
}

TEST(FinishWalk, WithoutWingsTheWalkEndsAtItsFractionAndTheWinIsReportedThreeSecondsLater) {
    FinishRig rig;
    rig.shell.hub->generalConfig.magnet = true;
    auto& magnet = rig.shell.AddFeature<Orvane::Optimisation::Magnet::MagnetController>();
    FinishController& area = rig.AddFinish({0, 0, 30}, {{0, 0, 30}, {0, 0, 60}});
    rig.Step();
    rig.StartFinish(area, 0, kSpeed);
    EXPECT_FLOAT_EQ(rig.finish->FinishPercent(), 0.2f);
    EXPECT_FLOAT_EQ(rig.finish->CurrentSpeed(), kSpeed);

    // The root eases along the devil road (x 20) toward the walked point.
    rig.Steps(30);
    EXPECT_TRUE(rig.finish->IsFinishWalk());
    // 30 frames at 0.1 units make 3 of the road's 30 units. Percent follows the walked point
    // exactly, while the root eases after it and is still between 2 and 3.
    EXPECT_NEAR(rig.finish->Percent(), 3.0 / 30, 1e-3);
    EXPECT_NEAR(rig.root->Position().x, 20, 1e-4);
    EXPECT_GT(rig.root->Position().z, 2.0f);
    EXPECT_LT(rig.root->Position().z, 3.0f);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsCompletelyFinished(); }));
    EXPECT_GE(rig.finish->Percent(), 0.2);
    // The walk stops on the first frame at or past its fraction, so it may overshoot by one
    // frame's step, 0.1 / 30 of the road.
    EXPECT_LT(rig.finish->Percent(), 0.2 + kSpeed * FinishTests::kFrame / 30 + 1e-6);
    EXPECT_FALSE(rig.finish->IsFinishWalk());
    EXPECT_FALSE(rig.finish->IsWingActive());
    // The walk's end and the end of the run each hide the magnet.
    EXPECT_EQ(magnet.HideCalls(), 2);
    const float finished = FinishRig::Now();
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.reports.empty(); }));
    EXPECT_EQ(rig.reports, std::vector<bool>{true});
    EXPECT_NEAR(rig.reportTime - finished, 3.0f, 1.5f * FinishTests::kFrame);

    // A second end of the walk reports nothing more.
    rig.finish->FinishCompletely(true);
    // Five seconds outlast the three second wait, so a second report would have shown up by now.
    rig.Steps(300);
    EXPECT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(magnet.HideCalls(), 2);
}

TEST(FinishWalk, WingsTakeTheWalkToItsEndThenTakeOffAlongTheFlyRoad) {
    FinishRig rig;
    // The 30 seconds are shared among six feathers, five seconds each, so the wing outlasts the
    // take-off.
    Wing& wing = rig.AddWing(true, 3, 3, 30);
    FinishController& area = rig.AddFinish({0, 0, 30}, {{0, 0, 30}, {0, 8, 40}, {0, 8, 200}});
    int glides = 0;
    PlayerFinishController::GlideStarted.Add(*rig.finish, [&] { ++glides; });
    rig.Step();
    // A total far short of its bound still walks the whole road with wings.
    rig.StartFinish(area, 1, kSpeed);
    EXPECT_FLOAT_EQ(rig.finish->FinishPercent(), 0.99f);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->FinishSpline() == area.finishAngel->flyRoad.Get(); }));
    // The glide event comes with the switch to the fly road, before IsGliding turns true, and it
    // isn't raised again when the glide proper begins.
    EXPECT_EQ(glides, 1);
    EXPECT_TRUE(wing.hasWing);
    EXPECT_FLOAT_EQ(wing.FlapSpeed(), wing.wingSpeed);
    EXPECT_FALSE(rig.finish->IsGliding());
    // Take-off: a quarter more speed, easing back over a second.
    rig.Step();
    // 1.25 x 6 is 7.5. One frame of easing has already passed, and the tolerance leaves room for
    // it.
    EXPECT_NEAR(rig.finish->CurrentSpeed(), 1.25f * kSpeed, 0.05f);
    // The clock has moved one frame since the switch was seen, so that frame is taken off again.
    const float takeOff = FinishRig::Now() - FinishTests::kFrame;
    rig.Steps(60);
    EXPECT_FLOAT_EQ(rig.finish->CurrentSpeed(), kSpeed);

    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsGliding(); }));
    EXPECT_NEAR(FinishRig::Now() - takeOff, 1.5f, 1.5f * FinishTests::kFrame);
    EXPECT_EQ(glides, 1);
    EXPECT_TRUE(rig.reports.empty());
}

TEST(FinishWalk, HoldingKeepsTheHeightAndReleasingSinksOneUnitASecond) {
    FinishRig rig;
    // Ten feathers over 100 seconds last ten seconds each, so the wing can't run out and height
    // depends on the touch alone.
    rig.AddWing(true, 5, 5, 100);
    FinishController& area = rig.AddFinish({0, 0, 10}, {{0, 0, 10}, {0, 8, 20}, {0, 8, 400}});
    // Centred at -0.5 and one unit high, the slot has its top at y 0, eight units under the level
    // part of the fly road.
    FinishRig::Slot({0, -0.5f, 200}, {10, 1, 400}, 2);
    rig.Step();
    rig.StartFinish(area, 5, kSpeed);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsGliding(); }, true));
    // The glide's first physics step comes before its first look at the screen.
    rig.Steps(30, true);
    EXPECT_NEAR(rig.finish->VerticalOffset(), 0, 1.5f * FinishTests::kFrame);
    EXPECT_FLOAT_EQ(rig.finish->TargetRotation(), 0);

    rig.Steps(120);
    // 120 frames are two seconds, hence two units down. The slack covers the step in which the
    // release isn't noticed yet.
    EXPECT_NEAR(rig.finish->VerticalOffset(), -2, 1.5f * FinishTests::kFrame);
    EXPECT_FLOAT_EQ(rig.finish->TargetRotation(), 20);
    // The target tilt is 20 degrees, but the root only turns toward it, so a looser bound is used.
    EXPECT_GT(rig.root->EulerAngles().x, 10);

    const float sunk = rig.finish->VerticalOffset();
    rig.Steps(120, true);
    // The first step after pressing again may still sink, so the exact comparison waits until the
    // height has settled.
    EXPECT_NEAR(rig.finish->VerticalOffset(), sunk, 1.5f * FinishTests::kFrame);
    const float held = rig.finish->VerticalOffset();
    rig.Steps(60, true);
    EXPECT_FLOAT_EQ(rig.finish->VerticalOffset(), held);
    EXPECT_NEAR(rig.root->Position().y, 8 + held, 0.05f);
    EXPECT_FALSE(rig.finish->IsLand());

    // Released again, it lands once within five units of the chart: after about another second.
    const float released = FinishRig::Now();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsLand(); }));
    // The height is 8 + held, about 6, and the landing starts at 5. At one unit a second the
    // remaining 3 + held takes about one second.
    EXPECT_NEAR(FinishRig::Now() - released, 3 + held, 0.15f);
    ASSERT_NE(rig.finish->LandedPoint(), nullptr);
    EXPECT_EQ(rig.finish->LandedPoint()->Multiplier(), 2);
    // Below 0.9 of the fly road the landing is short of the chest's stretch.
    EXPECT_LT(rig.finish->LandPercent(), 0.9);
}

TEST(FinishWalk, AGlideWithoutFeathersSinksWhileTheScreenIsHeld) {
    FinishRig rig;
    Wing& wing = rig.AddWing(true, 1, 1, 1);
    FinishController& area = rig.AddFinish({0, 0, 10}, {{0, 0, 10}, {0, 8, 20}, {0, 8, 400}});
    rig.Step();
    rig.StartFinish(area, 5, kSpeed);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsGliding(); }, true));
    // Two feathers at half a second each, then the third shed finds none.
    rig.Steps(60, true);
    const float carried = rig.finish->VerticalOffset();
    EXPECT_NEAR(carried, 0, 1.5f * FinishTests::kFrame);
    ASSERT_TRUE(rig.StepUntil([&] { return !wing.hasWing; }, true, 120));
    // One second of sinking plus a frame, with the touch still down: once the feathers are gone,
    // holding no longer carries, and IsHeld reports false as well.
    rig.Steps(61, true);
    EXPECT_NEAR(rig.finish->VerticalOffset() - carried, -1, 1.5f * FinishTests::kFrame);
    EXPECT_FALSE(rig.finish->IsHeld());
}

TEST(FinishWalk, TheLandingMovesTheModelToTheHitOverItsDurationAndLandsTheSlot) {
    struct Case {
        float distance;
        float seconds;
    };
    for (const Case& c : {Case{1, 1.25f}, Case{2, 1.25f}, Case{3, 0.9375f}, Case{10, 3.125f}}) {
        FinishRig rig;
        FinishController& area = rig.AddFinish({0, 0, 30}, {{0, 0, 30}, {0, 0, 60}});
        // Half the slot's height is taken off the centre so that its top lies exactly c.distance
        // below the tracker, which stands at y 0 where the walk starts.
        FinishPoint& slot = FinishRig::Slot({0, -c.distance - 0.5f, 0}, {4, 1, 4}, 3);
        rig.Step();
        rig.StartFinish(area, 4, kSpeed);
        engine::RaycastHit hit;
        // The ray uses the finish's own layer mask and the hit goes straight to Land, so the
        // landing is tested without a glide and its drop is known exactly.
        ASSERT_TRUE(engine::Physics::Raycast(rig.tracker->Position(), Vector3::Down(), hit, 100,
                                             rig.finish->groundLayer));
        const float start = FinishRig::Now();
        rig.finish->Land(hit);
        EXPECT_FLOAT_EQ(rig.finish->LandDuration(), c.seconds) << c.distance;
        EXPECT_EQ(rig.finish->LandedPoint(), &slot);

        ASSERT_TRUE(rig.StepUntil([&] { return slot.LandCount() > 0; }));
        EXPECT_NEAR(FinishRig::Now() - start, c.seconds, 1.5f * FinishTests::kFrame) << c.distance;
        EXPECT_NEAR(Vector3::Distance(rig.model->Position(), hit.point), 0, 1e-4) << c.distance;
        EXPECT_NEAR(Vector3::Distance(rig.tracker->Position(), hit.point), 0, 1e-4) << c.distance;
        EXPECT_NEAR(Vector3::Distance(rig.tracker2->Position(), hit.point), 0, 1e-4) << c.distance;

        // Landed short of the chest: no chest, and the win three seconds after the landing.
        ASSERT_TRUE(rig.StepUntil([&] { return !rig.reports.empty(); }));
        // Two waits run one after the other here, the landing and the three seconds, so the slack
        // is a frame wider than for a single one.
        EXPECT_NEAR(rig.reportTime - start, c.seconds + 3, 2.5f * FinishTests::kFrame) << c.distance;
        EXPECT_EQ(slot.LandCount(), 1);
    }
}

// The glide comes down low in front of a wall: the downward and the forward checks both find
// the chart in the same frame, on the chest's stretch of the fly road.
TEST(FinishWalk, BothGroundChecksInOneFrameLandOnceAndOpenTheChestOnce) {
    FinishRig rig;
    ChestLog chests;
    rig.AddWing(true, 5, 5, 100);
    FinishController& area = rig.AddFinish({0, 0, 10}, {{0, 0, 10}, {0, 3, 12}, {0, 3, 18.6f}});
    FinishPoint& slot = FinishRig::Slot({0, -0.5f, 20}, {10, 1, 40}, 20);
    rig.Step();
    rig.StartFinish(area, 5, kSpeed);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsGliding(); }, true));
    // These checks hold the setup in place: the road is short enough that the glide begins on the
    // chest's stretch, and no landing has started yet.
    ASSERT_GE(rig.finish->Percent(), 0.9);
    ASSERT_LT(rig.finish->Percent(), 0.95);
    ASSERT_FALSE(rig.finish->IsLand());

    // A wall just ahead, on the chart's layer.
    const engine::Object& model = *rig.model;
    engine::Object& wall = engine::Object::Create("Wall");
    wall.SetLayer(engine::Layers::NameToLayer("FinishGround"));
    // The wall is 0.2 thick, so its near face is 0.7 ahead of the model, inside the forward
    // check's one unit. The chart below is within the five units of the downward check.
    wall.SetPosition(model.Position() + Vector3::Forward() * 0.8f + Vector3::Up() * 2);
    wall.AddComponent<engine::BoxCollider>().size = {10, 10, 0.2f};

    rig.Step(true);
    ASSERT_TRUE(rig.finish->IsLand());
    // Confirms that the wall really is in reach after that frame; otherwise the test could pass
    // with only the downward check finding ground.
    ASSERT_TRUE(engine::Physics::Raycast(model.Position(), model.Forward(), 1, rig.finish->groundLayer));
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.reports.empty(); }));
    EXPECT_EQ(slot.LandCount(), 1);
    EXPECT_EQ(chests.angel_, 1);
    EXPECT_EQ(chests.devil_, 0);
    // The rig builds both chest animators disabled, so an enabled one marks the chest that was
    // opened, and only the chosen side's may be.
    EXPECT_TRUE(area.finishAngel->chest->IsEnabled());
    EXPECT_FALSE(area.finishDevil->chest->IsEnabled());
    rig.Steps(300);
    EXPECT_EQ(chests.angel_, 1);
    EXPECT_EQ(slot.LandCount(), 1);
    EXPECT_EQ(rig.reports, std::vector<bool>{true});
}

TEST(FinishWalk, ALandingOnTheChestsStretchReportsTheWinFourSecondsLater) {
    FinishRig rig;
    ChestLog chests;
    rig.AddWing(true, 5, 5, 100);
    FinishController& area = rig.AddFinish({0, 0, 10}, {{0, 0, 10}, {0, 3, 12}, {0, 3, 18.6f}});
    FinishRig::Slot({0, -0.5f, 20}, {10, 1, 40}, 20);
    rig.Step();
    rig.StartFinish(area, 5, kSpeed);
    // The touch is held all the way and the player still lands: holding keeps the height, but at 3
    // the road is already within five units of the chart.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.finish->IsLand(); }, true));
    EXPECT_GE(rig.finish->LandPercent(), 0.9);
    const float landed = FinishRig::Now();
    const float duration = rig.finish->LandDuration();
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.reports.empty(); }));
    // From 0.9 of the fly road on, the wait after the landing is four seconds instead of three. A
    // drop of 3 units, for example, would report 0.9375 + 4 seconds after the landing began.
    EXPECT_NEAR(rig.reportTime - landed, duration + 4, 2.5f * FinishTests::kFrame);
    EXPECT_EQ(chests.angel_, 1);
}
