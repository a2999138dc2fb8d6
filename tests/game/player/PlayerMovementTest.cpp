/*
 * Drives a PlayerController along splines built in code and checks where its root, model and two
 * trackers end up. A test builds roads, calls AddPlayer, adjusts fields and then calls Start,
 * which activates the player and runs its first frame, so whatever that frame reads has to be set
 * beforehand. StartGameplay then sets the character walking, and Step or StepFor advances the
 * engine, by a sixtieth of a second per frame unless told otherwise. Sideways input goes through
 * Drag, which writes static state that the next PlayerRig clears. The fever and finish tests also
 * listen to static PlayerController events.
 */
#include "PlayerRig.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/level/JunctionController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vector3;
using PlayerTests::Drag;
using PlayerTests::kFrame;
using PlayerTests::PlayerRig;
using PlayerTests::Yaw;

namespace {

constexpr float kSpeed = 7.25f; // the settings' default walking speed
constexpr float kTolerance = 1e-4f;

// A mid-road wall: a solid box on layer 8.
engine::Object& Wall(Vector3 center, Vector3 size) {
    engine::Object& wall = engine::Object::Create("MidWall");
    // Tests that should see the wall set midWallLayer to LayerMask::Of(8). The two numbers have to
    // stay equal, or the player's rays pass the wall by.
    wall.SetLayer(8);
    wall.SetPosition(center);
    // The size is the full extent around the centre: a wall centred at z 0.8 and 1 deep has its
    // near face at z 0.3.
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    return wall;
}

} // namespace

// StartGameplay is never called here, so the placement comes from the first frame alone and owes
// nothing to walking.
TEST(PlayerMovement, TheFirstFramePlacesTheRootAndTrackersAtTheStartPercentFacingTheRoad) {
    PlayerRig rig;
    engine::Spline& road = rig.Road("Road", {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}});
    PlayerController& player = rig.AddPlayer({&road});
    player.initialPercent = 0.6; // 60 units in: 10 units along +x
    // Set before Start because the first frame derives the tracker's x from it: 2 times the rig's
    // trackerCoef of 0.5 gives the 1.0 checked below, while tracker2 stays at its origin.
    player.player->SetLocalPosition({2, 0, 0});
    rig.Start();

    EXPECT_TRUE(Vector3::Approximately(player.Owner().Position(), {10, 0, 50}, kTolerance));
    EXPECT_NEAR(Yaw(player.Owner()), engine::Pi / 2, kTolerance) << "looking along the road";
    EXPECT_TRUE(Vector3::Approximately(player.tracker2->LocalPosition(), Vector3::Zero(), kTolerance));
    EXPECT_NEAR(player.tracker->LocalPosition().x, 1.0f, kTolerance) << "the model's x times trackerCoef";
    EXPECT_DOUBLE_EQ(player.Percent(), 0.6);
    // Both limits come from the rig's clampMax of 2.5, mirrored around the road's centre line.
    EXPECT_EQ(player.ClampLimitMin(), -2.5f);
    EXPECT_EQ(player.ClampLimitMax(), 2.5f);
    EXPECT_FALSE(player.isActive) << "it waits for the start of the run";

    rig.StepFor(1);
    EXPECT_TRUE(Vector3::Approximately(player.Owner().Position(), {10, 0, 50}, kTolerance))
        << "no walk before the start";
}

TEST(PlayerMovement, TheRunStartsWithTheSettingsSpeedAndSensitivity) {
    PlayerRig rig;
    // Both values differ from the defaults of 7.25 and 0.4 and are written before StartGameplay,
    // so a player that kept the defaults would fail the checks below.
    rig.gameplay->activeGameSettings->forwardSpeed = 6;
    rig.gameplay->activeGameSettings->sensitivity = 0.5f;
    engine::Spline& road = rig.Straight("Road", {}, 100);
    PlayerController& player = rig.AddPlayer({&road});
    int walks = 0;
    player.WalkStarted.Add(player, [&] { ++walks; });
    rig.Start();
    rig.gameplay->StartGameplay();
    EXPECT_TRUE(player.isActive);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(player.forwardSpeed, 6);
    EXPECT_EQ(player.CurrentSpeed(), 6);
    EXPECT_EQ(player.CurrentHorizontalSpeed(), 0.5f);

    // Sixty frames of 6 / 60 = 0.1 units add up to 6 units; the tolerance leaves room for float
    // rounding over the sum.
    rig.StepFor(1);
    EXPECT_NEAR(player.Owner().Position().z, 6.0f, 1e-3f);

    // The slowed speed is 6 * 0.8 = 4.8. Switching back has to give the full 6 again, not a value
    // scaled from 4.8.
    player.ChangeSpeed(true);
    EXPECT_FLOAT_EQ(player.CurrentSpeed(), 6 * 0.8f) << "a continuous road slows the walk";
    player.ChangeSpeed(false);
    EXPECT_EQ(player.CurrentSpeed(), 6);
}

// Two stages end to end: the character stands at the new spline's start until it has covered
// what was left of the old one (up to 1 % of it), then walks on.
TEST(PlayerMovement, AfterASplineSwitchTheCharacterStandsAtTheNewStartForTheDistanceLeft) {
    PlayerRig rig;
    engine::Spline& first = rig.Straight("First", {}, 100);
    // The second spline begins exactly where the first one ends, so a character standing at z 100
    // is at the new start and not in a gap.
    engine::Spline& second = rig.Straight("Second", {0, 0, 100}, 20);
    PlayerController& player = rig.AddPlayer({&first, &second});
    int firstFinished = 0;
    player.firstSplineFinished.Add(player, [&] { ++firstFinished; });
    rig.Start();
    rig.gameplay->StartGameplay();

    int frames = 0;
    // At about 0.121 units a frame, 99 units take some 820 frames. The cap of 2000 only keeps a
    // character that never arrives from hanging the run.
    while (player.Percent() < 0.99 && frames < 2000) {
        rig.Step();
        ++frames;
    }
    // The frame that reaches 99 % does not switch yet; the next one does. The distance left can
    // therefore still be measured on the old spline here.
    ASSERT_EQ(player.GetSplineIndex(), 0);
    // Reaching 99 % in steps of 7.25 / 60 = 0.1208 units puts the character near z 99.08, which
    // leaves about 0.92 units, between seven and eight frames of walking.
    const float left = 100.0f - player.Owner().Position().z;
    const float step = kSpeed * static_cast<float>(kFrame);
    ASSERT_GT(left, 2 * step) << "the fixture leaves several frames of road";

    rig.Step(); // the switch, and the first step on the new spline
    EXPECT_EQ(player.GetSplineIndex(), 1);
    EXPECT_EQ(player.splineComputer.Get(), &second);
    EXPECT_EQ(firstFinished, 1);
    // The distance left is carried over as negative travel, and the switching frame already adds
    // one step: -0.92 + 0.12 gives about -0.80. The character stays at percent 0 until this sum
    // passes zero.
    float travel = -left + step;
    EXPECT_NEAR(player.TotalTravel(), travel, 1e-3f);
    EXPECT_NEAR(player.Owner().Position().z, 100.0f, kTolerance) << "at the new start";

    int standing = 0;
    // The condition looks one step ahead, so the loop ends before the frame that brings the travel
    // above zero. That frame is stepped separately below, where the character is expected to move.
    // From -0.80 this makes about six standing frames.
    while (travel + step < 0) {
        rig.Step();
        travel += step;
        ++standing;
        EXPECT_NEAR(player.Owner().Position().z, 100.0f, kTolerance) << "standing, frame " << standing;
        EXPECT_EQ(player.Percent(), 0.0);
    }
    // Without this the loop could run zero times and the standing checks inside it would prove
    // nothing.
    EXPECT_GE(standing, 4);
    rig.Step();
    travel += step;
    EXPECT_NEAR(player.Owner().Position().z, 100.0f + travel, 1e-3f) << "walking again";
    EXPECT_GT(player.Percent(), 0.0);

    // Three more seconds cover more than the 20 units of the second spline, so its end is passed
    // as well and must not raise firstSplineFinished.
    rig.StepFor(3);
    EXPECT_EQ(firstFinished, 1) << "only the first spline counts";
}

TEST(PlayerMovement, ASingleSplineLevelNeverFinishesAFirstSpline) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 5);
    // The second argument puts the road into splineComputer and leaves splineList empty, so there
    // is no list entry for a switch to go to.
    PlayerController& player = rig.AddPlayer({&road}, true);
    int firstFinished = 0;
    int finishes = 0;
    player.firstSplineFinished.Add(player, [&] { ++firstFinished; });
    PlayerController::OnFinishStarted.Add(player, [&](int32_t) { ++finishes; });
    rig.Start();
    rig.gameplay->StartGameplay();
    // The 5 units take about 0.7 s, so the character reaches the end well within this time and
    // then has to stay there.
    rig.StepFor(1.5);
    EXPECT_EQ(firstFinished, 0);
    // Only a lower bound is checked: the handler counts and does not call FinishRoad, so nothing
    // takes the character over from the end of the road.
    EXPECT_GT(finishes, 0) << "its end is the finish road";
    EXPECT_NEAR(player.Owner().Position().z, 5.0f, 0.1f);
}

// The root turns towards the road by at most 0.1 radian per frame, whatever the frame rate.
class PlayerTurn : public ::testing::TestWithParam<int> {};

// The limit is per frame and not per second, so the same arc is walked at 30 and at 60 frames per
// second and held to the same 0.1 radian.
TEST_P(PlayerTurn, TheRootTurnsAtMostATenthOfARadianPerFrame) {
    const int fps = GetParam();
    const double frame = 1.0 / fps;
    PlayerRig rig;
    // A quarter circle of radius 1.5 from +z to +x, then straight along +x.
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 2}};
    // The arc runs from (0, 0, 2) to (1.5, 0, 3.5) in eight chords; i = 4 gives a = 45 degrees and
    // the point (0.44, 0, 3.06). On a linear spline the heading jumps by 11.25 degrees, about
    // 0.196 radian, between neighbouring chords, nearly twice what one frame may turn.
    for (int i = 1; i <= 8; ++i) {
        const float a = engine::Pi / 2 * static_cast<float>(i) / 8;
        points.push_back({1.5f - 1.5f * std::cos(a), 0, 2 + 1.5f * std::sin(a)});
    }
    points.push_back({20, 0, 3.5f});
    engine::Spline& road = rig.Road("Arc", points);
    PlayerController& player = rig.AddPlayer({&road}, true);
    rig.Start();
    rig.gameplay->StartGameplay();

    float largest = 0;
    float previous = Yaw(player.Owner());
    // Two seconds cover 14.5 of the road's roughly 22.9 units. The character is past the arc and
    // has time to catch up, yet does not reach the end.
    for (int i = 0; i < fps * 2; ++i) {
        rig.Step(frame);
        const float yaw = Yaw(player.Owner());
        const float turn = std::fabs(yaw - previous);
        EXPECT_LE(turn, 0.1f + kTolerance) << "frame " << i << " at " << fps << " fps";
        largest = std::max(largest, turn);
        previous = yaw;
    }
    // An upper bound alone would also hold for a root that barely turns, so at least one frame has
    // to reach the limit.
    EXPECT_NEAR(largest, 0.1f, kTolerance) << "the arc is sharp enough for the limit to hold the turn";
    EXPECT_NEAR(Yaw(player.Owner()), engine::Pi / 2, 1e-3f) << "it has caught up with the straight";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerTurn, ::testing::Values(30, 60));

TEST(PlayerSteering, DragsMoveTheOffsetWithinTheRoadAndTurnTheModelUpTo30Degrees) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 200);
    PlayerController& player = rig.AddPlayer({&road});
    rig.Start();
    rig.gameplay->StartGameplay(); // sensitivity 0.4 units per inch

    Drag(2);
    rig.Step();
    // 2 inches at 0.4 units per inch give 0.8. Offset is the target and takes the drag at once,
    // while CurrentOffset closes 10 / 60, a sixth, of the gap per frame and reaches about 0.133.
    EXPECT_FLOAT_EQ(player.Offset(), 0.8f);
    EXPECT_FLOAT_EQ(player.CurrentOffset(), 0.8f * 10 / 60) << "the shown offset follows at lerpSpeed";
    const float yaw = player.player->LocalEulerAngles().y;
    EXPECT_NEAR(yaw, 0.8f * 16, 1e-3f) << "16 degrees per unit of sideways move";

    // The drag is set back to zero so that the next frame adds no further 0.8 to the offset.
    Drag(0);
    rig.Step();
    EXPECT_FLOAT_EQ(player.Offset(), 0.8f) << "no drag, no change";
    EXPECT_LT(player.player->LocalEulerAngles().y, yaw) << "swinging back";

    Drag(100); // far past the edge
    rig.Step();
    // The drag asks for 40 units, and the offset stops at the road's limit of 2.5. The next drag
    // asks for -40 and ends at the opposite limit, whatever the starting offset.
    EXPECT_FLOAT_EQ(player.Offset(), 2.5f) << "held at the road's half width";
    EXPECT_NEAR(player.player->LocalEulerAngles().y, 30, 1e-3f) << "at most 30 degrees";
    Drag(-100);
    rig.Step();
    EXPECT_FLOAT_EQ(player.Offset(), -2.5f);
    // LocalEulerAngles reports a turn of -30 degrees as 330.
    EXPECT_NEAR(player.player->LocalEulerAngles().y, 330, 1e-3f);

    Drag(0);
    // With a sixth of the gap closed per frame, 180 frames leave nothing measurable of it, so the
    // model and tracker2 stand at the offset itself and the tracker at half of it.
    rig.StepFor(3);
    EXPECT_NEAR(player.Rotation(), 0, 1e-3f) << "back to straight ahead";
    EXPECT_NEAR(player.player->LocalPosition().x, -2.5f, 1e-3f);
    EXPECT_NEAR(player.tracker2->LocalPosition().x, -2.5f, 1e-3f);
    EXPECT_NEAR(player.tracker->LocalPosition().x, -1.25f, 1e-3f) << "trackerCoef 0.5";
}

// One row of the side ray's table: the drag asked for and the part of it that CheckMidWall lets
// through, both signed with + to the right.
struct SideWallCase {
    float wallGap; // from the ray's origin to the wall's face, + for the right
    float move;
    float allowed;
};

class PlayerSideWall : public ::testing::TestWithParam<SideWallCase> {};

TEST_P(PlayerSideWall, TheSideRayStopsTheCharacter02ShortOfAWall) {
    const SideWallCase c = GetParam();
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 200);
    PlayerController& player = rig.AddPlayer({&road});
    // The rig leaves this mask alone, so each wall test picks the layer itself.
    player.midWallLayer = engine::LayerMask::Of(8);
    rig.Start();
    // A gap of zero would count as a wall on the right.
    const float side = c.wallGap >= 0 ? 1.0f : -1.0f;
    // The centre lies half the wall's width beyond its face: a gap of 0.7 puts it at 1.2, a gap of
    // -1.5 at -2. The depth of 4 covers the character, which still stands at z 0 because the run
    // has not started.
    Wall({c.wallGap + side * 0.5f, 0.5f, 0}, {1, 2, 4});
    EXPECT_NEAR(player.CheckMidWall(c.move), c.allowed, 1e-4f) << c.wallGap << " / " << c.move;
}

// The last row separates two limits: stopping 0.2 short of a wall at -1.5 would allow -1.3, but
// the cap of one unit cuts the move to -1. The second row shows that closeness blocks only the
// direction towards the wall.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerSideWall,
                         ::testing::Values(SideWallCase{0.1f, 0.5f, 0.0f},   // towards a close wall: nothing
                                           SideWallCase{0.1f, -0.5f, -0.5f}, // away from it: the whole drag
                                           SideWallCase{0.1f, 0.0f, 0.0f},   // no drag beside it
                                           SideWallCase{0.7f, 1.0f, 0.5f},   // up to 0.2 short
                                           SideWallCase{0.7f, 0.3f, 0.3f},   // not reached
                                           SideWallCase{-1.5f, -3.0f, -1.0f} // never more than 1 a step
                                           ));

TEST(PlayerSteering, AWallAheadPushesTheOffsetByTheSideOfTheWorld) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 200);
    PlayerController& player = rig.AddPlayer({&road});
    player.midWallLayer = engine::LayerMask::Of(8);
    rig.Start();
    EXPECT_EQ(player.CheckForwardMidWall(0.5f), 0.0f) << "nothing ahead";
    // The argument of CheckForwardMidWall acts as the reach: 0.5 gets to the face at 0.3 and
    // yields a push, 0.1 falls short and yields none.
    Wall({0, 0.5f, 0.8f}, {2, 2, 1}); // its face 0.3 ahead
    EXPECT_NEAR(player.CheckForwardMidWall(0.5f), 0.35f, 1e-4f) << "tracker2 at world x 0 pushes to the right";
    EXPECT_EQ(player.CheckForwardMidWall(0.1f), 0.0f) << "out of reach";
}

TEST(PlayerSteering, WallsOnOtherLayersAreNotSeen) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 200);
    PlayerController& player = rig.AddPlayer({&road});
    player.midWallLayer = engine::LayerMask::Of(9);
    rig.Start();
    // The wall's face is 0.1 to the right, where a wall on the masked layer would reduce a move of
    // 0.5 to nothing. With layer 9 in the mask and the wall on layer 8 the whole move comes back.
    Wall({0.6f, 0.5f, 0}, {1, 2, 4});
    EXPECT_EQ(player.CheckMidWall(0.5f), 0.5f);
}

// A fork: two markers naming each other, each with a branch that ends where the next stage
// begins.
class PlayerJunction : public ::testing::Test {
protected:
    // Both branches end at (0, 0, 20), the start of the next stage, so leaving either one needs no
    // jump. The branches stay out of the player's list, which holds only the two stages; a branch
    // is reached through its marker alone.
    PlayerJunction() {
        main_ = &rig_.Straight("Main", {}, 20);
        next_ = &rig_.Straight("Next", {0, 0, 20}, 20);
        leftBranch_ = &rig_.Road("LeftBranch", {{-1.5f, 0, 5}, {-1.5f, 0, 19}, {0, 0, 20}});
        rightBranch_ = &rig_.Road("RightBranch", {{1.5f, 0, 5}, {1.5f, 0, 19}, {0, 0, 20}});
        left_ = &engine::Object::Create("LeftJunction").AddComponent<JunctionController>();
        right_ = &engine::Object::Create("RightJunction").AddComponent<JunctionController>();
        left_->splineComputer = leftBranch_;
        right_->splineComputer = rightBranch_;
        left_->roadWidth = right_->roadWidth = 0.75f;
        // The link goes both ways because taking either marker has to switch off the other one.
        left_->other = right_;
        right_->other = left_;
        player_ = &rig_.AddPlayer({main_, next_});
        rig_.Start();
        rig_.gameplay->StartGameplay();
    }

    // The rig holds the engine in which the constructor creates everything. The pointers below
    // only refer to those objects and own nothing.
    PlayerRig rig_;
    engine::Spline* main_ = nullptr;
    engine::Spline* next_ = nullptr;
    engine::Spline* leftBranch_ = nullptr;
    engine::Spline* rightBranch_ = nullptr;
    JunctionController* left_ = nullptr;
    JunctionController* right_ = nullptr;
    PlayerController* player_ = nullptr;
};

TEST_F(PlayerJunction, TheFirstMarkerTouchedTakesTheCharacterOntoItsBranch) {
    Drag(-3); // one drag to the left: offset -1.2
    rig_.Step();
    Drag(0);
    rig_.StepFor(0.5);
    // Read before GetJunction, as the expected offset rests on the model's place at the moment of
    // the switch. The model is near x -1.2 and the branch runs at x -1.5, so the new offset is
    // about 0.3.
    const Vector3 model = player_->player->Position();

    player_->GetJunction(left_);
    EXPECT_TRUE(player_->IsJunction());
    EXPECT_FALSE(right_->isActive) << "its pair is switched off";
    EXPECT_EQ(player_->splineComputer.Get(), leftBranch_);
    EXPECT_NEAR(player_->Offset(), model.x + 1.5f, 1e-4f) << "the same world place, measured from the branch";
    EXPECT_EQ(player_->ClampLimitMin(), -0.75f);
    EXPECT_EQ(player_->ClampLimitMax(), 0.75f);
    // Travel starts anew on the branch; what was walked on the main road does not carry over.
    EXPECT_EQ(player_->TotalTravel(), 0.0f);

    // The first call cleared this marker's isActive, so a second contact with the fork cannot pull
    // the character across to the other branch.
    player_->GetJunction(right_);
    EXPECT_EQ(player_->splineComputer.Get(), leftBranch_) << "a marker whose pair was taken does nothing";

    Drag(-100);
    rig_.Step();
    EXPECT_EQ(player_->Offset(), -0.75f) << "held to the branch's width";
    Drag(0);
}

TEST_F(PlayerJunction, LeavingTheBranchRestoresTheRoadAndHoldsTheHeadingForTwoFrames) {
    rig_.StepFor(0.2);
    player_->GetJunction(right_);
    int frames = 0;
    // The branch is about 15.8 units long and takes some 2.2 s, far below the cap of 600 frames,
    // or 10 s.
    while (player_->IsJunction() && frames < 600) {
        rig_.Step();
        ++frames;
    }
    ASSERT_FALSE(player_->IsJunction());
    // The end of a branch counts as the end of the main spline: the index moves on to 1 without a
    // return to the main road.
    EXPECT_EQ(player_->splineComputer.Get(), next_);
    EXPECT_EQ(player_->GetSplineIndex(), 1);
    EXPECT_EQ(player_->ClampLimitMin(), -2.5f);
    EXPECT_EQ(player_->ClampLimitMax(), 2.5f);
    EXPECT_FALSE(player_->IsLookAt());
    // The offset is measured from the new road's centre again, so the target equals where the
    // model already stands and it does not slide sideways.
    EXPECT_NEAR(player_->Offset(), player_->player->LocalPosition().x, 1e-5f);
    rig_.Step();
    EXPECT_FALSE(player_->IsLookAt());
    // The heading is still held after one further frame and free after three; the state in between
    // is left unchecked.
    rig_.Step();
    rig_.Step();
    EXPECT_TRUE(player_->IsLookAt()) << "two frame times later, unscaled";
}

TEST(PlayerMovement, ABadJunctionIsRefused) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 20);
    PlayerController& player = rig.AddPlayer({&road});
    rig.Start();
    // A null marker is a caller's error and throws, while a marker without a branch is a content
    // error: it is logged once and the walk stays on its road.
    EXPECT_THROW(player.GetJunction(nullptr), engine::ArgumentError);
    auto& bare = engine::Object::Create("Bare").AddComponent<JunctionController>();
    engine::LogCapture log;
    player.GetJunction(&bare);
    EXPECT_FALSE(player.IsJunction()) << "a marker without a branch is passed over";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(PlayerMovement, TheStairHandOverHoldsTheOffsetAndWalksOnFromTheProjection) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 100);
    PlayerController& player = rig.AddPlayer({&road});
    rig.Start();
    rig.gameplay->StartGameplay();
    rig.StepFor(0.5);

    // Handing over control stops the walk and replaces the road's limits of -2.5 and 2.5 with the
    // given range. CustomMove still applies the drag within it, so a request far to the right ends
    // at 1.
    player.ReleaseControl({-0.5f, 1.0f});
    EXPECT_FALSE(player.isActive);
    Drag(100);
    player.CustomMove(1);
    EXPECT_EQ(player.Offset(), 1.0f) << "held to the stair's range";
    Drag(0);

    // The new place is 2 above the road and far ahead of the walk. Taking control back projects it
    // onto the spline, which gives a travel of 30 units.
    player.Owner().SetPosition({0, 2, 30}); // the stair climber carried the root
    rig.Step();
    player.GetControl();
    EXPECT_TRUE(player.isActive);
    // GetControl already walks one frame's step of about 0.12, so the travel is 30.12 before
    // another frame runs, and 30.24 after the next one.
    EXPECT_NEAR(player.TotalTravel(), 30 + kSpeed * kFrame, 1e-3f);
    EXPECT_EQ(player.ClampLimitMax(), 2.5f);
    rig.Step();
    EXPECT_NEAR(player.Owner().Position().z, 30 + 2 * kSpeed * kFrame, 1e-3f);
}

TEST(PlayerMovement, TheKeypadFiveKeyStartsTheFeverRideBeforeTheRun) {
    PlayerRig rig;
    engine::Spline& road = rig.Straight("Road", {}, 100);
    PlayerController& player = rig.AddPlayer({&road});
    std::vector<bool> starts;
    PlayerController::OnFeverStart.Add(player, [&](bool angel) { starts.push_back(angel); });
    rig.Start();
    engine::InputState state;
    state.keysDown.push_back(engine::KeyCode::Keypad5);
    engine::Input::SetState(state);
    // StartGameplay has not been called, so the key alone starts the ride.
    rig.Step();
    EXPECT_TRUE(player.IsFever());
    EXPECT_TRUE(player.IsFortune());
    EXPECT_EQ(starts, std::vector<bool>{false});
    rig.StepFor(1);
    EXPECT_NEAR(player.FeverHeight(), 21 * 0.5f, 0.5f) << "rising linearly over 2 s";
    // By now 2.1 s have passed, so the rise is complete. The height has to be exactly 21, and
    // IsFortune, set while the character rises, has to be cleared.
    rig.StepFor(1.1);
    EXPECT_EQ(player.FeverHeight(), 21);
    EXPECT_FALSE(player.IsFortune());
}

TEST(PlayerFever, TheRideFlattensTheWalkAndEndsAtTheNextSplineSwitch) {
    PlayerRig rig;
    engine::Spline& first = rig.Straight("First", {}, 100);
    engine::Spline& second = rig.Straight("Second", {0, 0, 100}, 100);
    PlayerController& player = rig.AddPlayer({&first, &second});
    std::vector<bool> ends;
    PlayerController::OnFeverEnd.Add(player, [&](bool angel) { ends.push_back(angel); });
    rig.Start();
    rig.gameplay->StartGameplay();
    player.FeverStart();
    rig.StepFor(2.5);
    EXPECT_NEAR(player.player->LocalPosition().y, 21, 1e-3f) << "the character rides at the fever height";
    EXPECT_NEAR(player.tracker->LocalPosition().y, 20, 1e-3f) << "the trackers one unit lower";
    rig.StepFor(6);
    // Passing the 8 s only arms the end. The character is still on the first spline, so no
    // OnFeverEnd may have been raised yet.
    EXPECT_TRUE(player.IsCheckFeverEnd()) << "armed 8 s after the start";
    EXPECT_TRUE(ends.empty()) << "the ride goes on to the next switch";
    while (player.GetSplineIndex() == 0) rig.Step();
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(player.CurrentSpeed(), 0.0f) << "it stands while it sinks";
    // The descent takes 2 s; the extra tenth lets its end restore the walking speed.
    rig.StepFor(2.1);
    EXPECT_FALSE(player.IsFever());
    EXPECT_EQ(player.CurrentSpeed(), kSpeed);
    EXPECT_NEAR(player.player->LocalPosition().y, 0, 1e-3f);
}

// The ride's end on the last spline comes with the finish road: the descent's end leaves the
// character to the finish road and the track is never walked past its last spline.
TEST(PlayerFever, ARideEndingOnTheFinishRoadDoesNotWalkOn) {
    PlayerRig rig;
    engine::Spline& first = rig.Straight("First", {}, 20);
    engine::Spline& last = rig.Straight("Last", {0, 0, 20}, 60);
    engine::Spline& finishRoad = rig.Straight("FinishRoad", {0, 0, 100}, 20); // about 2.8 s away
    PlayerController& player = rig.AddPlayer({&first, &last});
    int finishes = 0;
    PlayerController::OnFinishStarted.Add(player, [&](int32_t) {
        ++finishes;
        // Called from within the event, so the finish road takes over in the very frame that ends
        // the ride, and the descent and the finish road run side by side.
        player.FinishRoad(&finishRoad);
    });
    rig.Start();
    rig.gameplay->StartGameplay();
    rig.StepFor(0.5);
    // The first spline ends about 2.8 s into the run, long before the ride is armed, so that
    // switch does not end it. At walking speed the arming falls near z 62, within the last
    // spline's 20 to 80.
    player.FeverStart(); // armed 8 s later, on the last spline: it ends as the finish road starts
    int frames = 0;
    while (finishes == 0 && frames < 1200) {
        rig.Step();
        ++frames;
    }
    ASSERT_EQ(finishes, 1);
    EXPECT_FALSE(player.IsCheckFeverEnd()) << "the ride ended at the road's end";
    // The descent lasts 2 s and the way from z 80 to 100 about 2.8 s. At 2.3 s the descent has
    // ended, and it must not hand the walking speed back while the finish road is in charge.
    rig.StepFor(2.3); // the descent is over, the finish road still under way
    EXPECT_FALSE(player.IsFever());
    EXPECT_EQ(player.CurrentSpeed(), 0.0f) << "the finish road holds the character";
    rig.StepFor(3);
    EXPECT_EQ(finishes, 1) << "the finish road starts once";
    EXPECT_LE(player.GetSplineIndex(), 2);
    EXPECT_TRUE(player.IsCompletelyFinished());
    EXPECT_NEAR(player.Owner().Position().z, 100, 1e-3f) << "at the finish road's start";
}

// Without a finish to take over, the end of the track stays the end: the character stands at
// the last spline's end and every later step finds no spline beyond the list.
TEST(PlayerMovement, TheEndOfTheLastSplineIsNeverWalkedPast) {
    PlayerRig rig;
    engine::Spline& first = rig.Straight("First", {}, 5);
    engine::Spline& last = rig.Straight("Last", {0, 0, 5}, 5);
    PlayerController& player = rig.AddPlayer({&first, &last});
    int finishes = 0;
    PlayerController::OnFinishStarted.Add(player, [&](int32_t) { ++finishes; });
    rig.Start();
    rig.gameplay->StartGameplay();
    rig.StepFor(3);
    EXPECT_GT(finishes, 0);
    EXPECT_TRUE(player.IsFinishRoadStarted());
    // The index equals the size of the list once the track is used up. splineComputer keeps the
    // last spline, so the character still has a road to stand on.
    EXPECT_EQ(player.GetSplineIndex(), 2) << "one past the last, never further";
    EXPECT_EQ(player.splineComputer.Get(), &last);
    EXPECT_NEAR(player.Owner().Position().z, 10, 0.1f) << "at the road's end";
}
