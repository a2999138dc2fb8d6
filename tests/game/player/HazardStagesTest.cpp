/*
 * Spawns the shipped hazard stages and takes a player built in code across them, to check where it
 * falls, leaves a board or comes down from a stair. Each test spawns its stage first and adds the
 * player afterwards. For holes and boards Walk moves the root and then steps one frame, and the
 * character's components report through their events. On a stair the test walks only as far as the
 * foot; the climber moves the root from there until it disables itself.
 */
#include "HazardRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/StairController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStairClimber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using namespace PlayerTests;

namespace {

constexpr float kWalk = 7.25f; // the default settings' forward speed
constexpr double kFrame = 1.0 / 60;

// The shipped hazard stages at the origin, crossed by a character built in code and walked along
// the stage's line by hand, as the player's walk would carry it.
class HazardStage : public ::testing::Test {
protected:
    // Loading, spawning and the first frame all happen while the log is captured, so a warning
    // from any of them fails the test. The capture ends with this method and does not cover the
    // walk.
    engine::Object& SpawnStage(const std::string& name) {
        engine::LogCapture log;
        engine::Object& stage = engine::Spawn(engine::Resources::Load<engine::Template>("Stages/" + name)->Root());
        rig.Step();
        EXPECT_TRUE(log.IsQuiet()) << name << " loads without a warning";
        return stage;
    }
    // The box is centred at 0.9 and is 1.8 high, so its underside sits at the root's height. It is
    // a trigger on a kinematic body: the walk moves the character by its transform, and contacts
    // are reported without physics pushing it about.
    void AddCharacter() {
        rig.AddPlayer();
        auto& body = rig.character->AddComponent<engine::BoxCollider>();
        body.SetCenter({0, 0.9f, 0});
        body.SetSize({0.5f, 1.8f, 0.5f});
        body.SetTrigger(true);
        rig.character->AddComponent<engine::RigidBody>().isKinematic = true;
        // Example board tuning for the shipped characters.
        rig.rotation->failAngleLimit = 30;
        rig.rotation->deviationAngle = 20;
        rig.rotation->lerpSpeed = 5;
        rig.rotation->startRotationMultiplier = 10;
    }
    // Moves first and steps second, so the frame already sees the new position. At kWalk one call
    // covers 7.25 / 60, about 0.12 units, which is small against the 3 units of the hole.
    void Walk(float speed) {
        rig.root->Translate({0, 0, speed * static_cast<float>(kFrame)}, engine::Space::World);
        rig.Step(1, kFrame);
    }

    HazardRig rig;
};

} // namespace

TEST_F(HazardStage, AnUnsteeredCharacterFallsIntoTheCentreHole) {
    engine::Object& stage = SpawnStage("Hole");
    AddCharacter();
    // A negative value means no fall yet, which works because the walk starts at z 0 and only goes
    // forward. The loop also stops at z 40, so a missed fall ends the test with a failed check and
    // not with an endless walk.
    float fellAt = -1;
    rig.fall->OnFall.Add(*rig.fall, [&] { fellAt = rig.root->Position().z; });
    while (fellAt < 0 && rig.root->Position().z < 40) Walk(kWalk);
    // The centre hole spans z 10.5 to 13.5.
    EXPECT_GT(fellAt, 10.0f);
    EXPECT_LT(fellAt, 12.0f);
    EXPECT_EQ(rig.fall->LastFallAnimation(), engine::Animator::StringToHash("Fall")) << "walked straight in";
    // About 0.83 s, enough for the splash to be switched on. The other hole must stay untouched,
    // which shows that the effect belongs to the hole that was entered.
    rig.Step(50, kFrame);
    const engine::Object* splash = stage.FindChild("CentreHole")->FindChild("Splash");
    EXPECT_TRUE(splash->IsActiveSelf());
    EXPECT_FALSE(stage.FindChild("EdgeHole")->FindChild("Splash")->IsActiveSelf());
}

namespace {

class BoardStage : public HazardStage, public ::testing::WithParamInterface<bool> {};

} // namespace

// Unsteered, the character leans off the board to the left before its end; dragging against the
// lean every frame carries it across.
TEST_P(BoardStage, ThrowsAnUnsteeredCharacterOffAndCarriesACounterDraggedOneAcross) {
    const bool steered = GetParam();
    SpawnStage("BalanceBoard");
    AddCharacter();
    bool onBoard = false, left = false;
    int falls = 0;
    float leftAt = 0;
    // Raised with true on stepping onto the board and with false on leaving it. The place of
    // leaving is kept here because the loop's own checks run only after the frame has ended.
    rig.rotation->OnBoard.Add(*rig.rotation, [&](bool on) {
        onBoard = on;
        if (!on) {
            left = true;
            leftAt = rig.root->Position().z;
        }
    });
    rig.rotation->OnFall.Add(*rig.rotation, [&](bool) { ++falls; });
    while (falls == 0 && !left && rig.root->Position().z < 40) {
        // The drag goes against the lean the board is heading for, not the one already reached. An
        // exact 0 counts as a lean to the right, so there is input in every steered frame.
        if (steered) rig.Drag(rig.rotation->TiltTarget() >= 0 ? -5.0f : 5.0f);
        // The player slows to two thirds of its speed on the board.
        Walk(onBoard ? kWalk / 1.5f : kWalk);
    }
    if (steered) {
        EXPECT_EQ(falls, 0);
        EXPECT_TRUE(left);
        EXPECT_GT(leftAt, 27.0f) << "the board's end";
    } else {
        EXPECT_EQ(falls, 1);
        EXPECT_LT(rig.root->Position().z, 27.0f) << "before the board's end";
        EXPECT_LT(rig.rotation->Tilt(), 0.0f) << "to the left";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, BoardStage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "CounterDragged" : "Unsteered");
                         });

namespace {

struct StairStageCase {
    const char* stage;
    const char* foot;
    float offset; // of the stair's spline from the road's centre line
    float height;
    float endZ;
    bool hovers;
};

// GoogleTest finds this by the argument's type and prints the stage name for a failed case;
// without it the struct would be shown as raw bytes.
void PrintTo(const StairStageCase& c, std::ostream* os) { *os << c.stage; }

class StairStage : public HazardStage, public ::testing::WithParamInterface<StairStageCase> {};

} // namespace

// Met at its foot, the stair carries the root up and back down to the road by 0.99 of its spline.
TEST_P(StairStage, ClimbsFromTheFootAndIsBackAtRoadHeightAtTheHandBack) {
    engine::Object& stage = SpawnStage(GetParam().stage);
    const StairStageCase& c = GetParam();
    StairController* stair = stage.FindChild(c.foot)->GetComponent<StairController>();
    ASSERT_NE(stair, nullptr);
    // A straight road along z at x 0, which gives the stair's sideways offset of -1 or 1 a line to
    // be measured from.
    engine::Object& roadObject = engine::Object::Create("Road");
    auto& road = roadObject.AddComponent<engine::Spline>();
    road.kind = engine::SplineKind::Linear;
    road.SetPoints({{0, 0, 0}, {0, 0, 40}});
    rig.AddPlayer();
    auto& player = rig.root->AddComponent<PlayerController>();
    player.splineComputer = &road;
    player.forwardSpeed = kWalk;
    auto& climber = rig.root->AddComponent<Game::PlayerStairClimber>();
    climber.playerController = &player;
    climber.playerOutfitController = rig.outfit;
    climber.speedMultiplier = 0.8f;
    rig.Step();
    player.ChangeSpeed(false);

    while (rig.root->Position().z < stair->Owner().Position().z) Walk(kWalk);
    // Called in the first frame that has brought the root to the foot's z or past it. From here on
    // the loop only steps frames.
    climber.StartStairClimb(stair);
    EXPECT_NEAR(climber.Offset(), c.offset, 1e-4f);
    bool hovered = false;
    float highest = 0;
    for (int frames = 0; climber.IsEnabled(); ++frames) {
        // The climber ends the loop by disabling itself; 600 frames are 10 s, after which a climb
        // that never ends aborts the test.
        ASSERT_LT(frames, 600);
        rig.Step(1, kFrame);
        hovered = hovered || climber.IsHovering();
        highest = std::max(highest, rig.root->Position().y);
    }
    EXPECT_EQ(hovered, c.hovers);
    EXPECT_NEAR(highest, c.height, 0.05f);
    EXPECT_LT(rig.root->Position().y, 0.5f);
    // The hand-back comes just before the spline's end, so the root is a little short of endZ and
    // may still be slightly above the road. Its x has to be 0 again even though the stair lies one
    // unit to the side.
    EXPECT_GT(rig.root->Position().z, c.endZ - 1);
    EXPECT_LT(rig.root->Position().z, c.endZ);
    EXPECT_NEAR(rig.root->Position().x, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Stages, StairStage,
                         ::testing::Values(StairStageCase{"Stair", "StairFoot", -1, 3, 34, true},
                                           StairStageCase{"PitstopRamp", "RampFoot", 1, 2, 34, false}),
                         [](const ::testing::TestParamInfo<StairStageCase>& test) { return std::string(test.param.stage); });
