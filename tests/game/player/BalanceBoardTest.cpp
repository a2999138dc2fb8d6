/*
 * Plays a balance board in 0.1 s frames and compares the tilt with numbers worked out by hand. In
 * each frame drift and drag move a tilt target and the shown tilt follows it; the sideways slide,
 * the bar and the character's roll are all checked against the shown tilt. The fixture records the
 * events in order, and the tests compare those lists. A ride starts by a direct call or through a
 * trigger tagged "Balance", and ends by leaving or by tilting past the limit, which leads on to
 * the fall animation, a tracked event and a delayed sound.
 */
#include "HazardRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace PlayerTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kFrame = 0.1;

// Board tuning: 10 degrees per second of drift, the shown tilt closing half the gap per 0.1 s
// frame, a fall past 15 degrees, 2 degrees of lean per unit of offset at boarding. At 100 dpi a
// drag of 10 pixels is 0.1 inch, 2.4 degrees at the default sensitivity of 24.
class Board : public ::testing::Test {
protected:
    Board() {
        rig.AddPlayer();
        // Times the 0.1 s frame this gives 0.5, the half of the gap that is closed per frame.
        rig.rotation->lerpSpeed = 5;
        rig.rotation->deviationAngle = 10;
        rig.rotation->failAngleLimit = 15;
        rig.rotation->startRotationMultiplier = 2;
        rig.rotation->OnBoard.Add(*rig.rotation, [this](bool on) { boards.push_back(on); });
        rig.rotation->SetPosition.Add(*rig.rotation, [this](float x) { positions.push_back(x); });
        rig.rotation->OnFall.Add(*rig.rotation, [this](bool left) { falls.push_back(left); });
        barToken = PlayerRotation::BarActive.Add([this](bool on) { bars.push_back(on); });
        uiToken = PlayerRotation::SetBarUI.Add([this](float degrees) { barDegrees.push_back(degrees); });
        rig.Step(1, kFrame);
    }
    // BarActive and SetBarUI are static and outlive the fixture, while their listeners capture it.
    // Left registered, they would write into destroyed vectors during a later test.
    ~Board() override {
        PlayerRotation::BarActive.Remove(barToken);
        PlayerRotation::SetBarUI.Remove(uiToken);
    }

    void BoardAt(float offset) {
        rig.SetOffset(offset);
        rig.rotation->StartBalanceBoard();
    }
    // One frame of the board with this frame's drag in pixels.
    void Frame(float dragPixels = 0) {
        // The drag is cleared again after the frame, so it counts once and later steps start
        // without one.
        rig.Drag(dragPixels);
        rig.Step(1, kFrame);
        rig.Drag(0);
    }
    // The angle between the character's rotation and the one its shown tilt calls for, so 0 means
    // that they agree. It is not the roll itself.
    float Roll() const {
        return engine::Quaternion::Angle(rig.character->LocalRotation(),
                                         engine::Quaternion::Euler({0, 0, -rig.rotation->Tilt()}));
    }

    HazardRig rig;
    std::vector<bool> boards, bars, falls;
    std::vector<float> positions, barDegrees;
    engine::EventToken barToken, uiToken;
};

struct DriftCase {
    const char* name;
    // Sideways offset at boarding. Doubled, it gives the starting tilt: 0.5 becomes 1 degree.
    float boardedAt;
    // Tilt target and shown tilt after each of three frames without a drag.
    float target[3];
    float shown[3];
};

void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

class BoardDrift : public Board, public ::testing::WithParamInterface<DriftCase> {};

} // namespace

// The target starts at 0 whatever the offset, and the shown tilt decides the side of the drift:
// boarded at 0.5 it goes to 1, at 0 or -0.25 to -1. Centred, the shown tilt goes halfway from 0 to
// -1, which is -0.5, then halfway to -2, which is -1.25, then halfway to -3, which is -2.125.
TEST_P(BoardDrift, TheTiltDriftsTowardsTheLeanFrameByFrame) {
    const DriftCase& c = GetParam();
    BoardAt(c.boardedAt);
    EXPECT_TRUE(rig.rotation->IsBalancing());
    EXPECT_FLOAT_EQ(rig.rotation->Tilt(), c.boardedAt * 2);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_NEAR(rig.rotation->TiltTarget(), c.target[frame], 1e-4f) << "frame " << frame;
        EXPECT_NEAR(rig.rotation->Tilt(), c.shown[frame], 1e-4f) << "frame " << frame;
        EXPECT_LT(Roll(), 0.01f) << "the character rolls by the shown tilt";
        ASSERT_EQ(positions.size(), static_cast<size_t>(frame + 1));
        EXPECT_NEAR(positions.back(), 0.2f * c.shown[frame] / 15, 1e-5f) << "slide towards the lean";
        // The bar turns 4 degrees per degree of tilt and so reads 60 at the fail angle of 15.
        EXPECT_NEAR(barDegrees.back(), c.shown[frame] * 60 / 15, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardDrift,
    ::testing::Values(DriftCase{"CentredDriftsLeft", 0, {-1, -2, -3}, {-0.5f, -1.25f, -2.125f}},
                      DriftCase{"RightOfCentre", 0.5f, {1, 2, 3}, {1, 1.5f, 2.25f}},
                      DriftCase{"LeftOfCentre", -0.25f, {-1, -2, -3}, {-0.75f, -1.375f, -2.1875f}}),
    [](const ::testing::TestParamInfo<DriftCase>& test) { return std::string(test.param.name); });

namespace {

struct DragCase {
    const char* name;
    float boardedAt;
    int framesBefore; // frames without a drag before the dragged one
    float dragPixels;
    float target; // tilt target after the dragged frame
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class BoardDrag : public Board, public ::testing::WithParamInterface<DragCase> {};

} // namespace

// Only a drag against the tilt target's sign counts; a target of 0 counts as positive.
TEST_P(BoardDrag, OnlyADragAgainstTheLeanMovesTheTarget) {
    const DragCase& c = GetParam();
    BoardAt(c.boardedAt);
    for (int i = 0; i < c.framesBefore; ++i) Frame();
    Frame(c.dragPixels);
    EXPECT_NEAR(rig.rotation->TiltTarget(), c.target, 1e-4f);
}

// Drift and a counted drag add up. A target of -1 with 10 pixels to the right gives -1 - 1 + 2.4 =
// 0.4: the drift still goes left, by the lean the frame began with. From 0, a left drag gives 0 -
// 1 - 2.4 = -3.4, while a right drag leaves only the drift, -1.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardDrag,
    ::testing::Values(DragCase{"ZeroTargetRightDragIgnored", 0, 0, 10, -1},
                      DragCase{"ZeroTargetLeftDragCounts", 0, 0, -10, -3.4f},
                      DragCase{"LeftTargetRightDragCounts", 0, 1, 10, 0.4f},
                      DragCase{"LeftTargetLeftDragIgnored", 0, 1, -10, -2},
                      DragCase{"RightTargetRightDragIgnored", 0.5f, 1, 10, 2},
                      DragCase{"RightTargetLeftDragCounts", 0.5f, 1, -10, -0.4f}),
    [](const ::testing::TestParamInfo<DragCase>& test) { return std::string(test.param.name); });

TEST_F(Board, BoardingAndLeavingTellThePlayerAndTheBar) {
    // Turned by 20 degrees first, so that there is something to straighten.
    rig.character->SetLocalEulerAngles({0, 20, 0});
    BoardAt(0.5f);
    EXPECT_EQ(engine::Quaternion::Angle(rig.character->LocalRotation(), engine::Quaternion::Identity()), 0.0f)
        << "boarding straightens the character";
    EXPECT_THAT(boards, ElementsAre(true));
    EXPECT_THAT(bars, ElementsAre(true));
    Frame(-10);
    rig.rotation->EndBalanceBoard();
    EXPECT_FALSE(rig.rotation->IsBalancing());
    EXPECT_EQ(rig.rotation->Tilt(), 0.0f);
    EXPECT_EQ(rig.rotation->TiltTarget(), 0.0f);
    EXPECT_THAT(boards, ElementsAre(true, false));
    EXPECT_THAT(bars, ElementsAre(true, false));
    const size_t updates = positions.size();
    Frame();
    EXPECT_EQ(positions.size(), updates) << "off the board nothing tilts";
}

TEST_F(Board, LeavingABoardNeverBoardedOrBoardingTwiceChangesNothing) {
    rig.rotation->EndBalanceBoard();
    EXPECT_THAT(boards, IsEmpty()) << "the player would speed up by 1.5 without having slowed down";
    BoardAt(0);
    Frame();
    const float target = rig.rotation->TiltTarget();
    // A restart would set the target back from -1 to 0 and report a second boarding.
    rig.rotation->StartBalanceBoard();
    EXPECT_THAT(boards, ElementsAre(true)) << "one board slows the player once";
    EXPECT_EQ(rig.rotation->TiltTarget(), target);
}

TEST_F(Board, ACentredCharacterLeftAloneFallsOffToTheLeft) {
    BoardAt(0);
    int frames = 0;
    // The target moves 1 degree per frame and the shown tilt trails it by nearly 1, so the fall
    // comes around frame 16. The limit of 100 only stops an endless loop.
    while (rig.rotation->IsBalancing() && frames < 100) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(rig.rotation->IsBalancing());
    EXPECT_GT(frames, 3);
    EXPECT_LT(rig.rotation->Tilt(), -15.0f);
    EXPECT_THAT(falls, ElementsAre(true));
    EXPECT_TRUE(rig.fall->isFalling);
    EXPECT_EQ(rig.fall->LastFallAnimation(), engine::Animator::StringToHash("FallLeft"));
    EXPECT_LT(barDegrees.back(), -60.0f) << "the bar shows the tilt it fell at";
    EXPECT_THAT(rig.Tracked(), ElementsAre("BalanceFail"));
    EXPECT_THAT(HazardRig::Sounds(), IsEmpty());
    // 0.6 s, just past the delay of the sound.
    rig.Step(6, kFrame);
    EXPECT_THAT(HazardRig::Sounds(), ElementsAre("FailFall")) << "0.5 s after the fall";

    // The board's end is ignored once fallen, and so is another board.
    engine::Object& board = engine::Object::Create("Board");
    board.SetTag("Balance");
    auto& trigger = board.AddComponent<engine::BoxCollider>();
    // The fall itself reported no leaving, so the list holds a single true. The handlers are
    // called directly, as if the fallen character slid out of one board and into another.
    rig.rotation->OnTriggerExit(trigger);
    rig.rotation->OnTriggerEnter(trigger);
    EXPECT_THAT(boards, ElementsAre(true));
    EXPECT_FALSE(rig.rotation->IsBalancing());
    EXPECT_THAT(falls, ElementsAre(true));
}

TEST_F(Board, DraggingAgainstTheLeanKeepsTheCharacterOnAndLeaningRightFallsRight) {
    BoardAt(0);
    // Dragging against the target every frame holds the character on.
    for (int i = 0; i < 40; ++i) {
        // The counted 2.4 degrees outweigh the 1 degree of drift, so the target keeps crossing 0
        // instead of running away.
        Frame(rig.rotation->TiltTarget() >= 0 ? -10.0f : 10.0f);
        EXPECT_LT(std::fabs(rig.rotation->Tilt()), 5.0f) << "frame " << i;
    }
    EXPECT_TRUE(rig.rotation->IsBalancing());
    EXPECT_THAT(falls, IsEmpty());
    // Then, leaning left, one drag far to the right, and nothing more.
    while (rig.rotation->TiltTarget() >= 0) Frame(-10);
    // A right drag counts only with the target below 0, which the loop before ensures. 200 pixels
    // are 2 inches or 48 degrees, enough to carry the tilt past 15 on the other side.
    Frame(200);
    while (rig.rotation->IsBalancing() && falls.empty()) Frame();
    EXPECT_THAT(falls, ElementsAre(false));
    EXPECT_EQ(rig.fall->LastFallAnimation(), engine::Animator::StringToHash("FallRight"));
}

TEST_F(Board, TheBoardTriggerBoardsAndLeavesUnlessFlyingOrFallen) {
    auto& body = rig.character->AddComponent<engine::BoxCollider>();
    body.SetSize({0.5f, 1.8f, 0.5f});
    body.SetTrigger(true);
    rig.character->AddComponent<engine::RigidBody>().isKinematic = true;
    rig.rotation->failAngleLimit = 1000; // long enough a board to cross without falling
    const auto addBoard = [](float z) {
        engine::Object& board = engine::Object::Create("Board");
        board.SetTag("Balance");
        board.SetPosition({0, 0, z});
        auto& trigger = board.AddComponent<engine::BoxCollider>();
        trigger.SetSize({1, 0.5f, 3});
        trigger.SetTrigger(true);
    };
    // Each trigger is 3 long, so the boards cover z 2.5 to 5.5 and 8.5 to 11.5. Walking to 7
    // crosses the first completely, and the flight begins in the gap before the second.
    addBoard(4);
    addBoard(10);
    const auto walk = [&](float toZ) {
        while (rig.root->Position().z < toZ) {
            rig.root->Translate({0, 0, 0.2f}, engine::Space::World);
            rig.Step();
        }
    };
    walk(7);
    EXPECT_THAT(boards, ElementsAre(true, false));
    rig.outfit->isFlying = true;
    walk(13);
    EXPECT_THAT(boards, ElementsAre(true, false)) << "flying over the second board";
}

TEST_F(Board, ABoardWithoutAFailAngleIsAContentError) {
    rig.rotation->failAngleLimit = 0;
    // The exception must come before any state changes: the character is not balancing and no
    // boarding was reported.
    EXPECT_THROW(rig.rotation->StartBalanceBoard(), engine::ContentError);
    EXPECT_FALSE(rig.rotation->IsBalancing());
    EXPECT_THAT(boards, IsEmpty());
}
