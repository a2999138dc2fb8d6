/*
 * Drives a character up a stair whose spline lies beside the road and checks its position, speed,
 * steering range and clouds on the way. The fixture wires up the player, road and clouds, runs one
 * frame and sets the walking speed. A test then places the root, adds a stair and calls
 * StartStairClimb, and stepping the rig advances the climb. The climber stays enabled until 99
 * percent of the stair or a goodness failure, and the tests read its state between frames.
 */
#include "HazardRig.h"

#include "engine/core/Errors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "game/level/StairController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStairClimber.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace PlayerTests;

namespace {

// At 5 units a second one frame covers 0.5 units, or 0.25 while the multiplier is 0.5; the
// expected distances below depend on this.
constexpr double kFrame = 0.1;

engine::Spline& AddSpline(engine::Object& object, std::vector<engine::Vector3> points) {
    auto& spline = object.AddComponent<engine::Spline>();
    // Linear keeps the path straight between the points, so positions and distances can be worked
    // out by hand from the coordinates.
    spline.kind = engine::SplineKind::Linear;
    spline.SetPoints(std::move(points));
    return spline;
}

// A straight road along +z walked at 5 units a second, the player's root on it with its stair
// climber and the two clouds, and a stair stage at z = 10 whose own spline lies beside the road.
class Stair : public ::testing::Test {
protected:
    Stair() {
        engine::Object& roadObject = engine::Object::Create("Road");
        road = &AddSpline(roadObject, {{0, 0, 0}, {0, 0, 100}});
        root = &engine::Object::Create("Player");
        player = &root->AddComponent<PlayerController>();
        meter = &root->AddComponent<GoodnessController>();
        player->goodnessController = meter;
        player->splineComputer = road;
        player->forwardSpeed = 5;
        outfit = &root->AddComponent<PlayerOutfitController>();
        climber = &root->AddComponent<Game::PlayerStairClimber>();
        climber->playerController = player;
        climber->playerOutfitController = outfit;
        climber->speedMultiplier = 0.5f;
        angelCloud = AddCloud("AngelCloud");
        demonCloud = AddCloud("DemonCloud");
        climber->angelCloud = angelCloud;
        climber->demonCloud = demonCloud;
        // The components get their first frame with every reference already assigned; the walking
        // speed is set only after it.
        rig.Step(1, kFrame);
        player->ChangeSpeed(false);
    }

    engine::ParticleSystem* AddCloud(const char* name) {
        auto& cloud = engine::Object::Create(name, root).AddComponent<engine::ParticleSystem>();
        // Both clouds start stopped and empty, so a cloud found playing later was started by the
        // climb.
        cloud.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        return &cloud;
    }

    // A stair at z = 10 climbing 2 units and back down over 15, 1.5 to the right of the road.
    StairController& AddStair(std::vector<engine::Vector3> points = {{1.5f, 0, 0}, {1.5f, 2, 5}, {1.5f, 2, 10}, {1.5f, 0, 15}},
                              bool isPitstop = false) {
        engine::Object& object = engine::Object::Create("Stair");
        // The points are local to this object, so the default stair runs from z = 10 to z = 25 in
        // the world.
        object.SetPosition({0, 0, 10});
        // Kept in the fixture so tests can evaluate the stair or put its spline back; a second
        // call would replace the pointer with the newer stair's.
        stairSpline = &AddSpline(object, std::move(points));
        auto& stair = object.AddComponent<StairController>();
        stair.stairWidth = 1;
        stair.splineComputer = stairSpline;
        // The phase test spells these two fractions out as 0.3 and 0.7, so a change here has to be
        // made there as well.
        stair.offsetReset = 0.3f;
        stair.fallPercent = 0.7f;
        stair.isPitstop = isPitstop;
        return stair;
    }

    // Declared first, so the rig is built before the constructor body creates objects; the
    // pointers below own nothing.
    HazardRig rig;
    engine::Spline* road = nullptr;
    engine::Spline* stairSpline = nullptr;
    engine::Object* root = nullptr;
    PlayerController* player = nullptr;
    GoodnessController* meter = nullptr;
    PlayerOutfitController* outfit = nullptr;
    Game::PlayerStairClimber* climber = nullptr;
    engine::ParticleSystem* angelCloud = nullptr;
    engine::ParticleSystem* demonCloud = nullptr;
};

struct PhaseCase {
    const char* name;
    bool isPitstop;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class StairPhases : public Stair, public ::testing::WithParamInterface<PhaseCase> {};

} // namespace

// Frame by frame: the climb at half the walking speed up to offsetReset, then at the walking
// speed; the hover from fallPercent (never on a pit-stop ramp); the hand-back at 0.99.
TEST_P(StairPhases, TheClimbGoesThroughItsPhasesFrameByFrame) {
    const bool pitstop = GetParam().isPitstop;
    // The root stands level with the stair's first point, which is why the travel starts at 0.
    root->SetPosition({0, 0, 10});
    climber->StartStairClimb(&AddStair({{1.5f, 0, 0}, {1.5f, 2, 5}, {1.5f, 2, 10}, {1.5f, 0, 15}}, pitstop));
    ASSERT_TRUE(climber->IsEnabled());
    // This is the speed before the multiplier, so it reads 5 although the first frames advance at
    // 2.5 units a second.
    EXPECT_FLOAT_EQ(climber->ClimbSpeed(), 5);
    EXPECT_FLOAT_EQ(climber->Offset(), 1.5f);
    EXPECT_FLOAT_EQ(climber->TotalTravel(), 0);

    // Holds the state as it was before the frame. The frame that crosses 0.3 still moves 0.25, and
    // only the next one moves 0.5, so comparing with the new state would fail at the crossing.
    bool wasReset = false;
    int frames = 0;
    while (climber->IsEnabled()) {
        // Guards against a climb that never ends: even at 0.25 a frame, the ramp's length of about
        // 15.8 units takes only some 64 frames.
        ASSERT_LT(++frames, 200);
        const float before = climber->TotalTravel();
        rig.Step(1, kFrame);
        const double percent = climber->Percent();
        EXPECT_NEAR(climber->TotalTravel() - before, wasReset ? 0.5f : 0.25f, 1e-4f) << "frame " << frames;
        wasReset = percent >= 0.3;
        EXPECT_EQ(climber->IsOffsetReset(), percent >= 0.3) << "frame " << frames;
        EXPECT_EQ(climber->IsHovering(), !pitstop && percent >= 0.7) << "frame " << frames;
        // The climber writes its own public field: it leaves the fixture's 0.5 and goes to 1 when
        // the offset is reset.
        EXPECT_EQ(climber->speedMultiplier, percent >= 0.3 ? 1.0f : 0.5f) << "frame " << frames;
        // The cloud is already off on the frame that reaches 0.99, whereas IsHovering still holds
        // on that frame.
        EXPECT_EQ(angelCloud->IsPlaying(), !pitstop && percent >= 0.7 && percent < 0.99) << "frame " << frames;
        EXPECT_FALSE(demonCloud->IsPlaying());
        EXPECT_EQ(climber->IsEnabled(), percent < 0.99) << "frame " << frames;
        // The last frame hands the root back to the road, so its position is compared with the
        // stair only while the climb is on.
        if (climber->IsEnabled()) {
            // The root keeps to the road's line at the stair's height; the character, offset by
            // the steering, stands on the stair.
            const engine::Vector3 on = stairSpline->EvaluatePosition(percent);
            EXPECT_NEAR(root->Position().x, 0, 1e-4f) << "frame " << frames;
            EXPECT_NEAR(root->Position().y, on.y, 1e-4f) << "frame " << frames;
            EXPECT_NEAR(root->Position().z, on.z, 1e-4f) << "frame " << frames;
        }
    }
    EXPECT_GE(climber->Percent(), 0.99);
    const engine::Vector3 left = root->Position();
    rig.Step(3, kFrame);
    // The player walks on along the road from the stair's end.
    EXPECT_TRUE(player->isActive);
    EXPECT_NEAR(root->Position().y, 0, 1e-4f);
    EXPECT_GT(root->Position().z, left.z);
    EXPECT_FALSE(angelCloud->IsPlaying());
}

// The last argument turns the case name into the test's suffix, so names must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stairs, StairPhases,
                         ::testing::Values(PhaseCase{"Stair", false}, PhaseCase{"Pitstop", true}),
                         [](const ::testing::TestParamInfo<PhaseCase>& test) { return std::string(test.param.name); });

TEST_F(Stair, ACharacterMeetingTheStairPartWayStartsThere) {
    root->SetPosition({0, 0, 15});
    climber->StartStairClimb(&AddStair({{1.5f, 0, 0}, {1.5f, 0, 20}}));
    // The stair runs from z = 10 to z = 30, so a root at z = 15 has 5 units behind it. That is 25
    // percent, still below offsetReset, so the next frame adds 0.25 and gives 15.25.
    EXPECT_NEAR(climber->TotalTravel(), 5, 1e-4f);
    rig.Step(1, kFrame);
    EXPECT_NEAR(root->Position().z, 15.25f, 1e-4f);
}

namespace {

// The width reaches to each side of the stair's offset from the road: an offset of 1.5 with width
// 1 gives 0.5 to 2.5. Offsets are measured along the road's right, so a stair on the left has
// negative limits.
struct RangeCase {
    const char* name;
    std::vector<engine::Vector3> road;
    std::vector<engine::Vector3> stair; // local to the stair at z = 10
    engine::Vector3 root;
    float width;
    float min, max;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class StairRange : public Stair, public ::testing::WithParamInterface<RangeCase> {};

} // namespace

TEST_P(StairRange, SteeringIsHeldToTheStairsWidthAroundItsOffset) {
    const RangeCase& c = GetParam();
    // The road and the width are replaced before the climb starts, so the offset is taken from the
    // case's own geometry.
    road->SetPoints(c.road);
    root->SetPosition(c.root);
    StairController& stair = AddStair(c.stair);
    stair.stairWidth = c.width;
    climber->StartStairClimb(&stair);
    const engine::Vector2 range = climber->CalculateOffsetRange(c.width);
    EXPECT_NEAR(range.x, c.min, 1e-4f);
    EXPECT_NEAR(range.y, c.max, 1e-4f);
}

// In RoadAlongX the stair's world z is 12 and the road's is 10. With the right along -z the offset
// is -2, and a width of 1 gives -3 to -1. OnTheCentreLine shows that height does not count.
INSTANTIATE_TEST_SUITE_P(
    Stairs, StairRange,
    ::testing::Values(
        RangeCase{"RightOfTheRoad", {{0, 0, 0}, {0, 0, 100}}, {{1.5f, 0, 0}, {1.5f, 0, 15}}, {0, 0, 10}, 1, 0.5f, 2.5f},
        RangeCase{"LeftOfTheRoad", {{0, 0, 0}, {0, 0, 100}}, {{-2, 0, 0}, {-2, 0, 15}}, {0, 0, 10}, 0.75f, -2.75f, -1.25f},
        RangeCase{"OnTheCentreLine", {{0, 0, 0}, {0, 0, 100}}, {{0, 1, 0}, {0, 1, 15}}, {0, 0, 10}, 1.2f, -1.2f, 1.2f},
        // A road along +x has its right along -z, which is kept as it is.
        RangeCase{"RoadAlongX", {{0, 0, 10}, {100, 0, 10}}, {{10, 0, 2}, {25, 0, 2}}, {10, 0, 10}, 1, -3, -1}),
    [](const ::testing::TestParamInfo<RangeCase>& test) { return std::string(test.param.name); });

TEST(PlayerStairClimber, RoundsOnlyNearlyAxisAlignedRights) {
    using Game::PlayerStairClimber;
    // A component of 0.995 snaps to the whole axis and drops the small remainder, while 0.8 leaves
    // the vector untouched. The sign of an axis pointing the negative way is kept.
    EXPECT_EQ(PlayerStairClimber::RoundVector({0.995f, 0, 0.1f}), engine::Vector3(1, 0, 0));
    EXPECT_EQ(PlayerStairClimber::RoundVector({0.1f, 0, 0.995f}), engine::Vector3(0, 0, 1));
    EXPECT_EQ(PlayerStairClimber::RoundVector({0.6f, 0, 0.8f}), engine::Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(PlayerStairClimber::RoundVector({-1, 0, 0}), engine::Vector3(-1, 0, 0));
}

TEST_F(Stair, AGoodnessFailStopsTheClimbWhereItIs) {
    root->SetPosition({0, 0, 10});
    climber->StartStairClimb(&AddStair());
    // Four frames put the climb one unit up the stair, so the failure arrives in the middle of it.
    rig.Step(4, kFrame);
    meter->FailFinish.Raise(false);
    // Checked before another frame runs: the event itself ends the climb. The five frames after it
    // show that the road walk does not take over either.
    EXPECT_FALSE(climber->IsEnabled());
    const engine::Vector3 stopped = root->Position();
    rig.Step(5, kFrame);
    EXPECT_EQ(root->Position(), stopped);
}

TEST_F(Stair, BadStairsAreRefusedBeforeAnythingChanges) {
    EXPECT_THROW(climber->StartStairClimb(nullptr), engine::ArgumentError);
    StairController& stair = AddStair();
    stair.splineComputer = nullptr;
    EXPECT_THROW(climber->StartStairClimb(&stair), engine::StateError);
    // The climber must still be off after a refusal, so the checks have to come before it enables
    // itself.
    EXPECT_FALSE(climber->IsEnabled());
    // Restoring the stair's spline leaves the player's missing road as the only reason for the
    // next refusal.
    stair.splineComputer = stairSpline;
    player->splineComputer = nullptr;
    EXPECT_THROW(climber->StartStairClimb(&stair), engine::StateError);
    EXPECT_FALSE(climber->IsEnabled());
}
