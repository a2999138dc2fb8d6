#include "app/SteeringDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/level/DoubleDoor.h"
#include "game/level/JunctionController.h"
#include "game/level/WallTriggerEventSender.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

using namespace App;

namespace {

// A view of the main road: offset 0, the road 2.5 to either side, game 1's sensitivity.
SteeringView Road() {
    SteeringView view;
    view.steering = true;
    view.sideChosen = true;
    view.clampMin = -2.5f;
    view.clampMax = 2.5f;
    view.sensitivity = 0.4f;
    return view;
}

SteeringView::Item Item(int points, float lateral, float ahead) { return {points, {lateral - 0.3f, lateral + 0.3f}, ahead}; }

std::string fmt_side(Side side, Steer steer) { return std::string(SideName(side)) + " " + std::string(SteerName(steer)); }

SteeringDriver Driver(Side side, Steer steer) {
    SteeringDriver driver;
    driver.SetSide(side);
    driver.SetSteer(steer);
    return driver;
}

// Plays the driver against a character whose offset follows the drags exactly, as the run's
// sideways step does, and checks every frame's touches.
struct Finger {
    SteeringDriver driver;
    DriverScreen screen;
    int touchDowns = 0, lifts = 0, moves = 0;
    float maxStepInches = 0;

    void Frames(SteeringView& view, int frames) {
        for (int i = 0; i < frames; ++i) {
            const engine::Vector2 before = driver.FingerPosition();
            const bool wasDown = driver.FingerDown();
            const engine::InputTimeline next = driver.NextFrame(view, screen);
            for (const engine::InputEvent& event : next.Events()) {
                ASSERT_EQ(event.frame, 0);
                switch (event.kind) {
                case engine::InputEventKind::TouchDown: ++touchDowns; break;
                case engine::InputEventKind::TouchUp: ++lifts; break;
                case engine::InputEventKind::TouchMove: {
                    ASSERT_TRUE(wasDown);
                    ++moves;
                    const float dx = event.position.x - before.x;
                    maxStepInches = std::max(maxStepInches, std::fabs(dx) / screen.dpi);
                    view.offset = std::clamp(view.offset + dx / screen.dpi * view.sensitivity, view.clampMin, view.clampMax);
                    break;
                }
                default: FAIL() << "unexpected event";
                }
                if (event.hasPosition) {
                    EXPECT_GE(event.position.x, screen.width * SteeringDriver::kScreenMargin - 0.01f);
                    EXPECT_LE(event.position.x, screen.width * (1 - SteeringDriver::kScreenMargin) + 0.01f);
                }
            }
        }
    }
};

} // namespace

TEST(SteeringDriver, GoesThroughTheWallOfItsSideWhateverItsPolicy) {
    SteeringView view = Road();
    view.sideChosen = false;
    view.walls = {{true, {-3, -1}, 10}, {false, {1, 3}, 10}};
    view.items = {Item(5, 2, 4)}; // an angel item on the devil wall's side counts for nothing yet
    struct Case {
        Side side;
        Steer steer;
        float target;
    };
    for (const Case& c : {Case{Side::Angel, Steer::Own, -2}, Case{Side::Angel, Steer::Other, -2},
                          Case{Side::Devil, Steer::Own, 2}, Case{Side::Devil, Steer::Other, 2}}) {
        SCOPED_TRACE(std::string(SideName(c.side)) + " " + std::string(SteerName(c.steer)));
        EXPECT_EQ(Driver(c.side, c.steer).TargetOffset(view), c.target);
    }
}

TEST(SteeringDriver, OnceTheSideIsChosenGoesForThePoliciesItems) {
    SteeringView view = Road();
    view.items = {Item(1, 1.5f, 5), Item(-1, -1.5f, 4), Item(1, -2, 30) /* beyond the horizon */};
    EXPECT_EQ(Driver(Side::Angel, Steer::Own).TargetOffset(view), 1.5f);
    EXPECT_EQ(Driver(Side::Angel, Steer::Other).TargetOffset(view), -1.5f);
    EXPECT_EQ(Driver(Side::Devil, Steer::Own).TargetOffset(view), -1.5f);
    EXPECT_EQ(Driver(Side::Devil, Steer::Other).TargetOffset(view), 1.5f);
    EXPECT_FALSE(Driver(Side::Angel, Steer::Off).TargetOffset(view));

    // Of two wanted items, the one cheaper to reach; items behind count for nothing.
    view.items = {Item(1, 2, 6), Item(1, 0.2f, 7), Item(1, -2, -1)};
    EXPECT_NEAR(Driver(Side::Angel, Steer::Own).TargetOffset(view).value_or(99), 0.2f, 1e-5f);
}

TEST(SteeringDriver, KeepsClearOfHolesAheadAndOfTheRoadsEdge) {
    SteeringView view = Road();
    view.holes = {{{-0.8f, 0.8f}, {3, 5}}};
    // Straight on into the hole: aside, by the margin.
    EXPECT_NEAR(*Driver(Side::Angel, Steer::Own).TargetOffset(view), -0.8f - SteeringDriver::kHoleMargin, 1e-5f);
    // An item beyond the hole pulls to the nearer side of it.
    view.items = {Item(1, 0.3f, 8)};
    EXPECT_NEAR(*Driver(Side::Angel, Steer::Own).TargetOffset(view), 0.8f + SteeringDriver::kHoleMargin, 1e-5f);
    // A hole at the edge leaves the rest of the road; an item past the edge is reached only to it.
    view.holes = {{{1.8f, 3}, {2, 4}}};
    view.items = {Item(1, 2.4f, 9)};
    EXPECT_NEAR(*Driver(Side::Angel, Steer::Own).TargetOffset(view), 1.8f - SteeringDriver::kHoleMargin, 1e-5f);
    view.holes.clear();
    EXPECT_NEAR(*Driver(Side::Angel, Steer::Own).TargetOffset(view), 2.5f - SteeringDriver::kEdgeMargin, 1e-5f);
}

TEST(SteeringDriver, TakesTheJunctionBranchOfItsItemsSide) {
    SteeringView view = Road();
    view.junctions = {{true, {-2, -1}, 6, -3}, {true, {1, 2}, 6, 3}};
    EXPECT_EQ(Driver(Side::Angel, Steer::Own).TargetOffset(view), 1.5f);
    EXPECT_EQ(Driver(Side::Angel, Steer::Other).TargetOffset(view), -1.5f);
    EXPECT_EQ(Driver(Side::Devil, Steer::Own).TargetOffset(view), -1.5f);
    // A marker switched off by its pair is no choice.
    view.junctions[1].active = false;
    EXPECT_EQ(Driver(Side::Angel, Steer::Own).TargetOffset(view), std::nullopt);
}

SteeringView::Item Gate(int points, float lateral, float ahead) {
    SteeringView::Item gate = Item(points, lateral, ahead);
    gate.lateral = {lateral - 1, lateral + 1};
    gate.isGate = true;
    return gate;
}

// A row of gates with books of both sides nearer: the side's gate wins over the books, the
// nearest row first; a choice gate's door of the side wins over a row.
TEST(SteeringDriver, GoesForItsSidesGateOfARowAndItsDoorOfAChoiceGate) {
    struct Case {
        Side side;
        Steer steer;
        float gate; // the target with the gate rows
        float door; // with a choice gate in front of them
    };
    for (const Case& c : {Case{Side::Angel, Steer::Own, -1.5f, 1.75f}, Case{Side::Devil, Steer::Own, 1.5f, -1.75f},
                          Case{Side::Angel, Steer::Other, 1.5f, -1.75f}}) {
        SCOPED_TRACE(fmt_side(c.side, c.steer));
        SteeringView view = Road();
        view.items = {Item(1, 2, 2), Item(-1, -2, 2), Gate(25, -1.5f, 10), Gate(-25, 1.5f, 10), Gate(25, 1.5f, 14),
                      Gate(-25, -1.5f, 14)};
        EXPECT_EQ(Driver(c.side, c.steer).TargetOffset(view), c.gate);
        // A row already passed does not hold the driver.
        SteeringView passed = view;
        passed.items[2].ahead = passed.items[3].ahead = 0.1f;
        EXPECT_EQ(Driver(c.side, c.steer).TargetOffset(passed), -c.gate);
        view.choiceGates = {{{1, 2.5f}, {-2.5f, -1}, 6}};
        EXPECT_EQ(Driver(c.side, c.steer).TargetOffset(view), c.door);
        // Beyond the gate horizon, the rows decide again.
        view.choiceGates[0].ahead = SteeringDriver::kGateHorizon + 1;
        EXPECT_EQ(Driver(c.side, c.steer).TargetOffset(view), c.gate);
    }
}

// At the wheel the bar fills only while the character stays: no target, no drag, and the held
// finger lifts without a move.
TEST(SteeringDriver, LeavesTheScreenAloneAtTheWheel) {
    Finger finger{Driver(Side::Angel, Steer::Own), {}};
    SteeringView view = Road();
    view.offset = -2;
    view.items = {Item(1, 2, 3)};
    finger.Frames(view, 3);
    ASSERT_TRUE(finger.driver.FingerDown());
    const int moves = finger.moves;
    const float offset = view.offset;
    view.atWheel = true;
    EXPECT_EQ(finger.driver.TargetOffset(view), std::nullopt);
    EXPECT_EQ(finger.driver.DragInches(view), 0);
    finger.Frames(view, 100);
    EXPECT_EQ(finger.moves, moves);
    EXPECT_FALSE(finger.driver.FingerDown());
    EXPECT_EQ(view.offset, offset);
}

TEST(SteeringDriver, DragsAgainstTheLeanOnABalanceBoard) {
    SteeringView view = Road();
    view.steering = false;
    view.onBoard = true;
    const SteeringDriver driver = Driver(Side::Angel, Steer::Own);
    for (float tilt : {30.0f, 59.0f, 3.0f}) {
        view.boardTilt = tilt;
        EXPECT_LT(driver.DragInches(view), 0) << tilt;
        view.boardTilt = -tilt;
        EXPECT_GT(driver.DragInches(view), 0) << tilt;
        EXPECT_LE(std::fabs(driver.DragInches(view)), SteeringDriver::kMaxInchesPerFrame);
    }
    view.boardTilt = 1;
    EXPECT_EQ(driver.DragInches(view), 0);
    // Harder the further it leans.
    view.boardTilt = 10;
    const float small = driver.DragInches(view);
    view.boardTilt = 40;
    EXPECT_LT(driver.DragInches(view), small);
    EXPECT_EQ(Driver(Side::Angel, Steer::Off).DragInches(view), 0);
}

TEST(SteeringDriver, CrossesTheRoadInSeveralStrokesAndRegripsBeforeTheEdge) {
    struct Case {
        float dpi;
    };
    for (const Case& c : {Case{400}, Case{326}}) {
        SCOPED_TRACE(c.dpi);
        Finger finger{Driver(Side::Angel, Steer::Own), {1080, 1920, c.dpi}};
        SteeringView view = Road();
        view.offset = -2.3f;
        view.items = {Item(1, 2.3f, 10)};
        finger.Frames(view, 200);
        EXPECT_NEAR(view.offset, 2.3f, SteeringDriver::kDeadBand);
        // 4.6 units at 0.4 a inch is 11.5 inches; a stroke is at most 80 % of a 2.7 inch screen.
        EXPECT_GE(finger.touchDowns, 5);
        EXPECT_LE(finger.maxStepInches, SteeringDriver::kMaxInchesPerFrame + 1e-4f);
        // Idle after arriving: the finger lifts.
        EXPECT_FALSE(finger.driver.FingerDown());
        EXPECT_EQ(finger.lifts, finger.touchDowns);
    }
}

TEST(SteeringDriver, HoldsStillThroughTheGlideAndNeverTouchesWhenOff) {
    Finger finger{Driver(Side::Angel, Steer::Own), {}};
    SteeringView view = Road();
    view.steering = false;
    view.gliding = true;
    view.items = {Item(1, 2, 3)};
    finger.Frames(view, 300);
    EXPECT_EQ(finger.touchDowns, 1);
    EXPECT_EQ(finger.lifts, 0);
    EXPECT_EQ(finger.moves, 0);
    EXPECT_TRUE(finger.driver.FingerDown());
    // The landing: the finger lifts at once.
    view.gliding = false;
    finger.Frames(view, 1);
    EXPECT_EQ(finger.lifts, 1);

    Finger off{Driver(Side::Angel, Steer::Off), {}};
    SteeringView wants = Road();
    wants.items = {Item(1, 2, 3)};
    off.Frames(wants, 100);
    wants.gliding = true;
    off.Frames(wants, 100);
    wants.onBoard = true;
    wants.boardTilt = 40;
    off.Frames(wants, 100);
    EXPECT_EQ(off.touchDowns + off.moves + off.lifts, 0);
}

// The reader on a fixture stage built in code: a straight spline along +z, a wall pair, items,
// a hole and a junction pair.
TEST(SteeringReader, SeesTheStageAroundThePlayerInTheRoadsFrame) {
    engine::Engine engine;
    engine::Object& stage = engine::Object::Create("Stage");
    engine::Spline& spline = stage.AddComponent<engine::Spline>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 40}});
    auto child = [&](const char* name, engine::Vector3 at, engine::Vector3 size) -> engine::Object& {
        engine::Object& object = engine::Object::Create(name, &stage);
        object.SetPosition(at);
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize(size);
        return object;
    };
    child("AngelWall", {-2, 1.5f, 10}, {2, 3, 0.5f}).AddComponent<WallTriggerEventSender>().isGood = true;
    child("DevilWall", {2, 1.5f, 10}, {2, 3, 0.5f}).AddComponent<WallTriggerEventSender>().isGood = false;
    child("Book", {1.5f, 0.5f, 14}, {0.6f, 1, 0.6f}).AddComponent<CollectibleObject>().charityPoint = 1;
    child("Skull", {-1.5f, 0.5f, 14}, {0.6f, 1, 0.6f}).AddComponent<CollectibleObject>().charityPoint = -1;
    child("Hole", {0, 0, 20}, {1.6f, 1, 2}).SetTag("Hole");
    child("Left", {-1.5f, 0.5f, 24}, {2, 1, 0.5f}).AddComponent<JunctionController>();
    child("Right", {1.5f, 0.5f, 24}, {2, 1, 0.5f}).AddComponent<JunctionController>();
    child("BranchBook", {1.5f, 0.5f, 30}, {0.6f, 1, 0.6f}).AddComponent<CollectibleObject>().charityPoint = 25;

    SteeringReader reader;
    SteeringView view;
    const std::vector<engine::Ref<engine::Spline>> splines{engine::Ref<engine::Spline>(&spline)};
    reader.See(view, spline, 0.1, splines, 0); // at z = 4

    ASSERT_EQ(view.walls.size(), 2u);
    EXPECT_TRUE(view.walls[0].isGood);
    EXPECT_NEAR(view.walls[0].lateral.min, -3, 1e-4f);
    EXPECT_NEAR(view.walls[0].lateral.max, -1, 1e-4f);
    EXPECT_NEAR(view.walls[0].ahead, 5.75f, 1e-4f);
    ASSERT_EQ(view.items.size(), 3u);
    EXPECT_EQ(view.items[0].points, 1);
    EXPECT_NEAR(view.items[0].lateral.Centre(), 1.5f, 1e-4f);
    EXPECT_NEAR(view.items[1].lateral.Centre(), -1.5f, 1e-4f);
    ASSERT_EQ(view.holes.size(), 1u);
    EXPECT_NEAR(view.holes[0].lateral.min, -0.8f, 1e-4f);
    EXPECT_NEAR(view.holes[0].ahead.min, 15, 1e-4f);
    ASSERT_EQ(view.junctions.size(), 2u);
    EXPECT_EQ(view.junctions[0].branchScore, 0); // nothing beyond it on the left
    EXPECT_EQ(view.junctions[1].branchScore, 1);

    // Past the gate, an angel driver heads for the book on the right.
    view.steering = true;
    view.sideChosen = true;
    view.clampMin = -2.5f;
    view.clampMax = 2.5f;
    EXPECT_EQ(Driver(Side::Angel, Steer::Own).TargetOffset(view), 1.5f);

    // A choice gate's doors, and a row's gate flag.
    engine::Object& choice = engine::Object::Create("Choice", &stage);
    choice.SetPosition({0, 0, 12});
    DoubleDoor& doors = choice.AddComponent<DoubleDoor>();
    doors.goodDoor = engine::Ref<engine::Object>(&child("GoodDoor", {-1.25f, 1, 12}, {2.5f, 2, 0.5f}));
    doors.badDoor = engine::Ref<engine::Object>(&child("BadDoor", {1.25f, 1, 12}, {2.5f, 2, 0.5f}));
    child("Gate", {1.5f, 1, 16}, {2, 2, 0.5f}).AddComponent<CollectibleObject>().isGate = true;
    SteeringReader fresh;
    SteeringView doorsView;
    fresh.See(doorsView, spline, 0.1, splines, 0);
    ASSERT_EQ(doorsView.choiceGates.size(), 1u);
    EXPECT_NEAR(doorsView.choiceGates[0].good.Centre(), -1.25f, 1e-4f);
    EXPECT_NEAR(doorsView.choiceGates[0].bad.Centre(), 1.25f, 1e-4f);
    EXPECT_NEAR(doorsView.choiceGates[0].ahead, 7.75f, 1e-4f);
    EXPECT_EQ(std::count_if(doorsView.items.begin(), doorsView.items.end(), [](const auto& item) { return item.isGate; }), 1);

    // A collected item is gone from the next look.
    stage.FindChild("Book")->DestroyImmediate();
    SteeringView later;
    reader.See(later, spline, 0.1, splines, 0);
    EXPECT_EQ(later.items.size(), 3u); // the skull, the branch book and the gate
}
