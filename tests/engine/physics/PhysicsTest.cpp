/*
 * Builds small scenes in code, steps the engine with exactly one fixed step per frame and checks
 * the physics: trigger events and their order, layers, ray and overlap queries, rigid bodies,
 * hinges, ropes, the character controller and repeatable results. Trigger tests share one global
 * event list, written by the TriggerLog component on the objects; a test steps, compares the whole
 * list and clears it before the next step. Transform and field writes reach the simulation at the
 * next step, while queries see transform writes at once. Most expected numbers follow from unit
 * boxes, which reach 0.5 to each side of their centre.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// The list outlives each test, so the fixture clears it at the start; events left by one test
// would otherwise break the exact comparisons of the next.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records "<object>.Enter(<other object>)" and the like.
class TriggerLog : public Component {
public:
    // The argument is the collider on the other side. A pair whose two objects both carry this
    // component therefore logs two entries, such as A.Enter(P) and P.Enter(A).
    void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider& other) override { Record("Exit", other); }
    void Record(const char* what, Collider& other) {
        Events().push_back(Owner().Name() + "." + what + "(" + other.Owner().Name() + ")");
    }
};

constexpr double kStep = 1.0 / 64.0; // one fixed step per frame

class PhysicsTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the Time call works on a live engine.
    // Settings() is static because it is called before the fixture's own members exist.
    PhysicsTest() : engine(Settings()) {
        Events().clear();
        // Must equal the time that Step passes. With another value a frame could run no fixed step
        // or several, and the exact event lists would no longer match.
        Time::SetFixedStep(static_cast<float>(kStep));
    }
    static EngineSettings Settings() {
        EngineSettings settings;
        settings.assets = FIXTURES_DIR "/physics";
        return settings;
    }
    static int L(const char* name) { return Layers::NameToLayer(name); }

    // An object with a box collider, optionally a trigger, optionally logging its events.
    static Object& Box(const char* name, Vector3 at, bool trigger, bool log = true, Vector3 size = Vector3::One()) {
        Object& object = Object::Create(name);
        object.SetPosition(at);
        // The fields are set after the component is added but before the next step, which is early
        // enough: the collider is first simulated with these values.
        auto& box = object.AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        box.size = size;
        if (log) object.AddComponent<TriggerLog>();
        return object;
    }
    // Gives the object a body that follows its transform. Many trigger tests need it, because a
    // pair raises events only if at least one side has a body.
    static RigidBody& Kinematic(Object& object) {
        auto& body = object.AddComponent<RigidBody>();
        body.isKinematic = true;
        return body;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Step(kStep);
    }

    Engine engine;
};

} // namespace

ENGINE_TYPE(TriggerLog, "Test.TriggerLog", engine::Component);

TEST_F(PhysicsTest, EnterStayExitInOrderAcrossPairs) {
    // A spans x from -0.5 to 0.5 and B from 2.5 to 3.5, so a unit box can't touch both. P starts
    // well clear of them.
    Object& a = Box("A", {0, 0, 0}, true);
    Object& b = Box("B", {3, 0, 0}, true);
    Object& player = Box("P", {-5, 0, 0}, false);
    Kinematic(player);
    Step();
    EXPECT_TRUE(Events().empty());

    player.SetPosition({-0.9f, 0, 0}); // touching A
    // P now spans -1.4 to -0.4 and overlaps A by 0.1.
    Step();
    EXPECT_THAT(Events(), ElementsAre("A.Enter(P)", "P.Enter(A)"));
    Events().clear();
    Step();
    EXPECT_THAT(Events(), ElementsAre("A.Stay(P)", "P.Stay(A)"));
    Events().clear();

    // Box the size of both: A stays, B enters; enters come before stays.
    player.GetComponent<BoxCollider>()->size = {5, 1, 1};
    player.SetPosition({1.5f, 0, 0});
    // At 1.5 with a width of 5, P spans -1 to 4 and covers both triggers.
    Step();
    EXPECT_THAT(Events(), ElementsAre("B.Enter(P)", "P.Enter(B)", "A.Stay(P)", "P.Stay(A)"));
    Events().clear();

    // Leaves A, stays in B: the exit comes first.
    player.SetPosition({4.5f, 0, 0});
    // P now spans 2 to 7: off A, still over B. Within a step the order is exits, then enters, then
    // stays, and within a pair the older object hears first.
    Step();
    EXPECT_THAT(Events(), ElementsAre("A.Exit(P)", "P.Exit(A)", "B.Stay(P)", "P.Stay(B)"));
    Events().clear();
    player.SetPosition({50, 0, 0});
    Step();
    EXPECT_THAT(Events(), ElementsAre("B.Exit(P)", "P.Exit(B)"));
    Events().clear();
    Step();
    EXPECT_TRUE(Events().empty());
    (void)a;
    (void)b;
}

TEST_F(PhysicsTest, DisabledWhileOverlappedRaisesNoExitAndEntersAgain) {
    Object& wheel = Box("Wheel", {0, 0, 0}, true);
    Object& player = Box("P", {0, 0, 0}, false);
    Kinematic(player);
    Step();
    EXPECT_THAT(Events(), ElementsAre("Wheel.Enter(P)", "P.Enter(Wheel)"));
    Events().clear();

    wheel.GetComponent<BoxCollider>()->SetEnabled(false);
    // Two steps, so an exit that came one step late would be caught too.
    Step(2);
    EXPECT_TRUE(Events().empty()) << "no exit on disable";
    // A disabled collider reports empty bounds instead of its last ones.
    EXPECT_EQ(wheel.GetComponent<BoxCollider>()->GetBounds().Size(), Vector3::Zero());

    wheel.GetComponent<BoxCollider>()->SetEnabled(true);
    // The pair was forgotten when the collider was disabled, so the overlap starts again with an
    // Enter and not with a Stay.
    Step();
    EXPECT_THAT(Events(), ElementsAre("Wheel.Enter(P)", "P.Enter(Wheel)"));
    Events().clear();

    // Deactivating the player's object and destroying it: no exits either.
    player.SetActive(false);
    Step();
    EXPECT_TRUE(Events().empty());
    player.SetActive(true);
    Step();
    EXPECT_THAT(Events(), ElementsAre("Wheel.Enter(P)", "P.Enter(Wheel)"));
    Events().clear();
    player.DestroyImmediate();
    // The wheel gets no exit for an object that is gone. Code that counts what is inside a trigger
    // can't rely on exits alone.
    Step();
    EXPECT_TRUE(Events().empty());
}

TEST_F(PhysicsTest, DeferredDestroyStillCountsAndSpawnedInsideEntersNextStep) {
    Box("Item", {0, 0, 0}, true);
    Object& player = Box("P", {10, 0, 0}, false);
    Kinematic(player);
    Step();
    // Moved in by a per-frame write, destroyed deferred in the same frame: still entered next step.
    player.SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_THAT(Events(), ElementsAre("Item.Enter(P)", "P.Enter(Item)"));
    Events().clear();
    // Destroy only marks the object, which stays in the simulation until the end of the next
    // frame. That is why one more Stay pair is expected, and after it silence without an exit.
    player.Destroy();
    EXPECT_TRUE(Events().empty());
    Step(); // the fixed step runs before the frame's end, where the destroy happens
    EXPECT_THAT(Events(), ElementsAre("Item.Stay(P)", "P.Stay(Item)"));
    Events().clear();
    Step();
    EXPECT_TRUE(Events().empty());

    Object& spawned = Box("S", {0, 0, 0}, false);
    Kinematic(spawned);
    EXPECT_TRUE(Events().empty()) << "spawned inside: nothing until the next step";
    Step();
    EXPECT_THAT(Events(), ElementsAre("Item.Enter(S)", "S.Enter(Item)"));
}

TEST_F(PhysicsTest, PairsNeedATriggerAndABodyAndTheBodyObjectHearsToo) {
    Box("T1", {0, 0, 0}, true);
    Box("T2", {0.5f, 0, 0}, true);    // two static triggers overlapping: never an event
    Box("Wall", {0, 0.5f, 0}, false); // a static solid in a static trigger: neither
    Object& solid = Box("Solid", {20, 0, 0}, false);
    Kinematic(solid);
    Box("Solid2", {20, 0.5f, 0}, false); // body against static solid without trigger: nothing
    // Two steps without an event: a pair needs a trigger on one side and a body on one side. T1
    // with T2 and T1 with Wall lack the body, Solid with Solid2 lacks the trigger.
    Step(2);
    EXPECT_TRUE(Events().empty());

    // A trigger on a child, attached to the parent's body: child and body objects both hear.
    Object& car = Object::Create("Car");
    car.SetPosition({40, 0, 0});
    car.AddComponent<TriggerLog>();
    Kinematic(car);
    Object& sensor = Box("Sensor", {40, 0, 0}, true);
    // SetParent keeps the world position. If it took the old position as a local one, the sensor
    // would end up at 80, far from the cone.
    sensor.SetParent(&car);
    EXPECT_EQ(sensor.GetComponent<Collider>()->AttachedRigidBody(), car.GetComponent<RigidBody>());
    Box("Cone", {40.5f, 0, 0}, false);
    Step();
    // Car has no collider and hears the event through its body, right after the child that was
    // touched. The cone hears once, since it met one collider.
    EXPECT_THAT(Events(), ElementsAre("Sensor.Enter(Cone)", "Car.Enter(Cone)", "Cone.Enter(Sensor)"));
}

TEST_F(PhysicsTest, LayerMatrixFiltersTriggersAndNoCollisionMeetsNothing) {
    EXPECT_FALSE(Physics::LayersCollide(L("Player"), L("Wall")));
    EXPECT_TRUE(Physics::LayersCollide(L("Player"), L("Road")));
    EXPECT_FALSE(Physics::LayersCollide(L("NoCollision"), L("NoCollision")));
    EXPECT_FALSE(Physics::LayersCollide(L("Default"), L("NoCollision")));

    Object& wall = Box("Wall", {0, 0, 0}, true);
    wall.SetLayer(L("Wall"));
    Object& player = Box("P", {0, 0, 0}, false);
    player.SetLayer(L("Player"));
    Kinematic(player);
    Step();
    // The two boxes lie on top of each other, so the layer matrix alone keeps them silent.
    EXPECT_TRUE(Events().empty());
    wall.SetLayer(L("Road"));
    Step();
    EXPECT_THAT(Events(), ElementsAre("Wall.Enter(P)", "P.Enter(Wall)"));
    Events().clear();
    player.SetLayer(L("NoCollision"));
    Step();
    // A pair broken by a layer change ends with an Exit, unlike one broken by disabling or
    // destroying a collider.
    EXPECT_THAT(Events(), ElementsAre("Wall.Exit(P)", "P.Exit(Wall)"));

    // The pair of layers is stored both ways: it is set as Road and Water and read as Water and
    // Road.
    Physics::IgnoreLayerCollision(L("Road"), L("Water"));
    EXPECT_FALSE(Physics::LayersCollide(L("Water"), L("Road")));
    Physics::IgnoreLayerCollision(L("Road"), L("Water"), false);
    EXPECT_TRUE(Physics::LayersCollide(L("Water"), L("Road")));

    // A mask holds one bit per layer number. The two layers are 8 and 9, so the value is 256 + 512
    // = 768, whatever the order of the names.
    EXPECT_EQ(LayerMask::FromNames({"Road", "Player"}).value, (1u << 8) | (1u << 9));
    EXPECT_THROW(LayerMask::FromNames({"Nope"}), ArgumentError);
}

TEST_F(PhysicsTest, RaycastMaskTriggersAndZeroedRecord) {
    Object& near = Box("Near", {0, 0, 5}, true, false);
    Object& far = Box("Far", {0, 0, 10}, false, false);
    far.SetLayer(L("Road"));
    RaycastHit hit;
    // The direction has length 2 and is normalised first: the distance is in world units, 10 - 0.5
    // = 9.5, and not 4.75. No step has run in this test, and queries don't need one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, far.GetComponent<Collider>()) << "triggers are ignored by default";
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.Transform(), &far);
    // The box has no rigid body, so there is none to report.
    EXPECT_EQ(hit.Body(), nullptr);

    // With triggers included, the nearer box is hit first, with its face at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kUnlimited, LayerMask::All(), QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, near.GetComponent<Collider>());

    struct Case {
        Vector3 direction;
        float maxDistance;
        LayerMask mask;
    };
    for (const Case& c : {Case{{0, 0, 1}, 5.0f, LayerMask::All()},          // too short
                          Case{{0, 0, 1}, 100.0f, LayerMask::FromNames({"Water"})}, // masked out
                          Case{{0, 0, 0}, 100.0f, LayerMask::All()},        // zero direction
                          Case{{0, 1, 0}, 100.0f, LayerMask::All()}}) {     // misses
        // The record is filled with old values first, so the checks prove that a miss clears it
        // and doesn't just leave it alone. In the first case Near lies within reach, but it is a
        // trigger and is ignored.
        hit.distance = 7;
        hit.collider = far.GetComponent<Collider>();
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, c.direction, hit, c.maxDistance, c.mask));
        EXPECT_EQ(hit.collider, nullptr);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.point, Vector3::Zero());
    }

    // A query sees this frame's transform writes; one collider alone sees triggers.
    far.SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    ASSERT_TRUE(near.GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(far.GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 1, 0}, hit));
    // A start that is not a number throws, while a zero direction, as in the table above, simply
    // counts as a miss.
    EXPECT_THROW(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}), ArgumentError);
}

TEST_F(PhysicsTest, OverlapSphereInCreationOrderAndBoundsFollowScale) {
    std::vector<Object*> points;
    for (int i = 0; i < 5; ++i) {
        Object& point = Object::Create("P" + std::to_string(i));
        // Puts the points at x = 0.4, 0.3, 0.2, 0.1 and 0, so creation order is the reverse of the
        // order by distance.
        point.SetPosition({static_cast<float>(4 - i) * 0.1f, 0, 0}); // later ones nearer the origin
        point.AddComponent<SphereCollider>().radius = 0.05f;
        point.SetLayer(L("Jelly"));
        points.push_back(&point);
    }
    // With a radius of 0.05 a point is touched when its centre is within 0.2 + 0.05 = 0.25, which
    // holds for the last three. They come back in creation order, not nearest first, so results
    // don't depend on how the search walks its data.
    const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 0.2f, LayerMask::FromNames({"Jelly"}));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->Owner(), points[2]);
    EXPECT_EQ(&found[1]->Owner(), points[3]);
    EXPECT_EQ(&found[2]->Owner(), points[4]);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, LayerMask::FromNames({"Road"})).empty());
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1), ArgumentError);

    points[0]->SetLocalScale({1, -3, 2});
    // The largest absolute scale is 3, so the radius becomes 0.05 * 3 = 0.15 on all axes. The
    // bounds are read straight after the write, without a step.
    const Bounds bounds = points[0]->GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(bounds.extents.x, 0.15f, 1e-5f) << "a sphere takes the largest absolute scale";
    EXPECT_NEAR(bounds.center.x, 0.4f, 1e-5f);

    Object& box = Box("B", {1, 2, 3}, false, false, {2, 4, 6});
    box.SetLocalScale({0.5f, 0.5f, 0.5f});
    box.GetComponent<BoxCollider>()->center = {2, 0, 0};
    // The collider's centre offset is scaled too: x is 1 + 2 * 0.5 = 2. The half height is 4 / 2 *
    // 0.5 = 1.
    const Bounds boxBounds = box.GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(boxBounds.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(boxBounds.extents.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, RigidBodiesFallTakeForcesAndHonourConstraints) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Object& ball = Object::Create("Ball");
    ball.SetPosition({0, 100, 0});
    ball.AddComponent<SphereCollider>();
    RigidBody& body = ball.AddComponent<RigidBody>();
    // 64 steps are one second, so the speed must be one second of gravity. The position is held to
    // 0.1 because stepping is not the exact parabola: with Euler steps it is off by about 4.905 /
    // 64 = 0.077.
    Step(64);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball.Position().y, 100 - 0.5f * 9.81f, 0.1f);

    struct Case {
        ForceMode mode;
        float mass;
        float expected; // velocity change of one step from (1, 0, 0)
    };
    // A push of 1 on a mass of 2 for one step: Force divides by the mass and scales with the step,
    // 0.5 / 64; Acceleration leaves out the mass, 1 / 64; Impulse leaves out the time, 0.5;
    // VelocityChange leaves out both, 1.
    for (const Case& c : {Case{ForceMode::Force, 2, 0.5f * static_cast<float>(kStep)},
                          Case{ForceMode::Acceleration, 2, static_cast<float>(kStep)},
                          Case{ForceMode::Impulse, 2, 0.5f}, Case{ForceMode::VelocityChange, 2, 1.0f}}) {
        body.mass = c.mass;
        // Stays off for the rest of the test; the teleport and drag checks below count on gravity
        // not adding to the velocity.
        body.useGravity = false;
        body.SetVelocity(Vector3::Zero());
        // Runs once with zero velocity, so nothing of the previous case is left when the force is
        // added. The force then acts in the following step.
        Step();
        body.AddForce({1, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
    }
    body.SetVelocity({1, 1, 1});
    body.constraints = RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation;
    // The height is taken after the body was given an upward speed of 1, so the freeze has to hold
    // against that speed as well as against the impulse.
    const float y = ball.Position().y;
    Step();
    body.AddForce({0, 50, 0}, ForceMode::Impulse);
    body.AddTorque({5, 5, 5}, ForceMode::Impulse);
    Step(4);
    EXPECT_NEAR(ball.Position().y, y, 1e-4f);
    EXPECT_EQ(ball.Rotation(), Quaternion::Identity());

    // Teleport keeps the velocity; non-finite values are refused.
    body.constraints = RigidBodyConstraints::None;
    body.SetVelocity({2, 0, 0});
    ball.SetPosition({-50, 10, 0});
    // The step starts from the written position and still moves by 2 / 64, so writing the
    // transform neither stops the body nor is overwritten by its old pose.
    Step();
    EXPECT_NEAR(ball.Position().x, -50 + 2 * static_cast<float>(kStep), 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 2, 1e-5f);
    EXPECT_THROW(body.AddForce({INFINITY, 0, 0}), ArgumentError);
    EXPECT_THROW(body.SetVelocity({NAN, 0, 0}), ArgumentError);
    // The refused calls must leave the body as it was; a NaN that got in would spread to
    // everything it touches.
    EXPECT_NEAR(body.Velocity().x, 2, 1e-5f);

    // Drag: v / (1 + drag dt) per step.
    body.drag = 30;
    Step();
    // 30 / 64 = 0.469, so one step brings the speed from 2 down to 2 / 1.469 = 1.362. Dividing
    // keeps the sign for any drag, where 1 - drag * dt would turn negative at large values.
    EXPECT_NEAR(body.Velocity().x, 2 / (1 + 30 * static_cast<float>(kStep)), 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovesPushAndDynamicRestsOnGround) {
    Box("Ground", {0, -0.5f, 0}, false, false, {20, 1, 20});
    Object& crate = Box("Crate", {0, 0.5f, 0}, false, false);
    RigidBody& body = crate.AddComponent<RigidBody>();
    // The ground's top is at y = 0 and the crate starts exactly on it, so after two seconds it
    // must neither have sunk in nor be bouncing.
    Step(128);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Velocity().y, 0, 0.05f);

    Object& pusher = Box("Pusher", {-3, 0.5f, 0}, false, false);
    RigidBody& kinematic = Kinematic(pusher);
    for (int i = 0; i < 64; ++i) {
        // The pusher is moved through its transform, 0.05 per step: -3 + 64 * 0.05 = 0.2. Its
        // front face ends at 0.7, so a crate that was not pushed through has its centre near 1.2
        // or beyond.
        pusher.SetPosition(pusher.Position() + Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher.Position().x, 0.2f, 1e-4f) << "kinematic follows its transform exactly";
    EXPECT_GT(crate.Position().x, 1.0f) << "and pushes the crate";
    EXPECT_TRUE(kinematic.isKinematic);
}

TEST_F(PhysicsTest, HingeSpringSettlesAtTargetWithinLimits) {
    Object& door = Object::Create("Door");
    door.AddComponent<BoxCollider>().size = {1, 2, 0.1f};
    auto& body = door.AddComponent<RigidBody>();
    body.useGravity = false;
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.axis = {0, 1, 0};
    // The hinge sits on the door's side edge, half its width of 1 from the centre. No connected
    // body is set.
    hinge.anchor = {-0.5f, 0, 0};
    hinge.useSpring = true;
    hinge.spring = 20;
    hinge.damper = 4;
    hinge.targetPosition = 50;
    Step(400);
    // 400 steps are 6.25 seconds, time enough for the damped spring to settle. The absolute value
    // leaves the sign of the angle open.
    EXPECT_NEAR(std::abs(hinge.Angle()), 50, 1.0f);
    hinge.useLimits = true;
    hinge.minAngle = -30;
    hinge.maxAngle = 30;
    Step(400);
    // The target is still 50, but the limit wins: the spring presses the door against 30. The
    // tolerance is wider here because the spring keeps pushing on the limit.
    EXPECT_NEAR(std::abs(hinge.Angle()), 30, 1.5f);
    hinge.targetPosition = 0;
    Step(400);
    EXPECT_NEAR(hinge.Angle(), 0, 1.0f);
}

TEST_F(PhysicsTest, LayerChangeOfAStillTriggerIsSeenAtTheNextStep) {
    // More still colliders than one step polls, so only the layer write itself can tell.
    for (int i = 0; i < 600; ++i) Box("Far", {static_cast<float>(i) * 3.0f, 100, 0}, false, false);
    // Zone has no body and does not move, so the step doesn't read it anew each time. Its layer
    // changes below have to announce themselves.
    Object& zone = Box("Zone", {0, 0, 0}, true);
    Object& runner = Box("Runner", {0, 0, 0}, false);
    Kinematic(runner);
    Step();
    EXPECT_THAT(Events(), ElementsAre("Zone.Enter(Runner)", "Runner.Enter(Zone)"));
    Events().clear();
    zone.SetLayer(L("NoCollision"));
    Step();
    EXPECT_THAT(Events(), ElementsAre("Zone.Exit(Runner)", "Runner.Exit(Zone)"));
    Events().clear();
    zone.SetLayer(L("Default"));
    Step();
    EXPECT_THAT(Events(), ElementsAre("Zone.Enter(Runner)", "Runner.Enter(Zone)"));
}

TEST_F(PhysicsTest, FieldSettersOfStillCollidersAreSeenAtTheNextStep) {
    for (int i = 0; i < 600; ++i) Box("Far", {static_cast<float>(i) * 3.0f, 100, 0}, false, false);
    Object& zone = Box("Zone", {0, 0, 0}, false);
    // Runner is 0.5 wide and spans 2.75 to 3.25, out of reach of the unit box at the origin.
    Object& runner = Box("Runner", {3, 0, 0}, false, true, Vector3(0.5f, 0.5f, 0.5f));
    Kinematic(runner);
    Step();
    EXPECT_TRUE(Events().empty());
    auto& box = *zone.GetComponent<BoxCollider>();
    // Through the setters the change is known at the next step. Writing the fields directly is
    // noticed only when polling reaches the collider, which the last test in this file covers.
    box.SetTrigger(true);
    box.SetSize({6, 1, 1}); // now reaches the runner
    Step();
    EXPECT_THAT(Events(), ElementsAre("Zone.Enter(Runner)", "Runner.Enter(Zone)"));
    Events().clear();
    box.SetTrigger(false); // the pair no longer counts, as when a layer change breaks it
    Step();
    EXPECT_THAT(Events(), ElementsAre("Zone.Exit(Runner)", "Runner.Exit(Zone)"));
    Events().clear();
    // A collider resized right after it was added steps with its new size.
    Object& late = Box("Late", {-3, 0, 0}, true);
    late.GetComponent<BoxCollider>()->size = {1, 1, 1};
    runner.SetPosition({-3, 0, 0});
    // Zone is still 6 wide and also reaches x = -3, but it is solid again, so it raises nothing
    // with Runner, and with Late it lacks a body.
    Step();
    EXPECT_THAT(Events(), ElementsAre("Runner.Enter(Late)", "Late.Enter(Runner)")); // pair in creation order
}

namespace {
float Distance(const Object& a, const Object& b) { return (a.Position() - b.Position()).Length(); }
} // namespace

TEST_F(PhysicsTest, RopeHangsAtItsLengthFollowsItAndSwings) {
    Object& root = Object::Create("Root");
    root.SetPosition({0, 5, 0});
    Kinematic(root);
    Object& head = Object::Create("Head");
    // The head starts 0.5 below the anchor with a rope of 2, so it first falls freely and is then
    // caught.
    head.SetPosition({0, 4.5f, 0});
    head.AddComponent<SphereCollider>().radius = 0.2f;
    RigidBody& body = head.AddComponent<RigidBody>();
    body.constraints = RigidBodyConstraints::FreezeRotation;
    auto& rope = root.AddComponent<Rope>();
    // The rope sits on the anchor object itself, while the body it holds belongs to another
    // object.
    rope.anchor = &root;
    rope.body = &body;
    rope.length = 2;
    Step(128);
    // Checks the distance from both sides: a rope that stretches and one that never lets the head
    // down would both fail.
    EXPECT_NEAR(Distance(root, head), 2, 0.1);
    EXPECT_NEAR(head.Position().x, 0, 1e-3);
    EXPECT_LT(head.Position().y, 3.1f) << "hangs below the anchor";

    rope.length = 1; // shorter at once: taken up in the next step
    Step(2);
    EXPECT_NEAR(Distance(root, head), 1, 0.05);
    for (int i = 1; i <= 64; ++i) { // longer at 1 unit/s, as a tween would
        // The length is written before each step and goes from 1 + 1/64 to 2, so the rope must
        // follow a limit that changes all the time.
        rope.length = 1 + static_cast<float>(i) / 64;
        Step();
    }
    Step(4);
    EXPECT_NEAR(Distance(root, head), 2, 0.1);

    // The anchor moves 1 unit sideways in a second and stops: the head trails, then swings
    // past under it, the rope staying taut.
    for (int i = 1; i <= 64; ++i) {
        root.SetPosition({static_cast<float>(i) / 64, 5, 0});
        Step();
    }
    EXPECT_LT(head.Position().x, root.Position().x - 0.05f) << "trails the anchor";
    // Keeps the largest lead of the head over the anchor. It starts at a negative value because
    // the head still trails when the loop begins.
    float most = -1;
    for (int i = 0; i < 128; ++i) {
        Step();
        most = std::max(most, head.Position().x - root.Position().x);
        EXPECT_NEAR(Distance(root, head), 2, 0.1);
    }
    EXPECT_GT(most, 0.05f) << "swings past the anchor";

    rope.length = -1; // refused with one error, the rope idle
    // Must exist before the steps, as it counts what is logged from here on. Two steps with one
    // error show that the rope doesn't log again in each step.
    LogCapture capture;
    Step(2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    // This second rope has neither anchor nor body, which the load check refuses.
    EXPECT_THROW(root.AddComponent<Rope>().OnAfterLoad(), ContentError);
}

TEST_F(PhysicsTest, CharacterControllerSlidesStandsAndPassesTriggers) {
    Box("Ground", {0, -0.5f, 0}, false, false, {40, 1, 40});
    Box("Wall", {0, 1, 3}, false, false, {40, 2, 1}); // its face at z = 2.5
    Box("Gate", {-4, 1, 2}, true);
    Object& mover = Object::Create("Mover");
    Kinematic(mover); // a kinematic box on the way back
    mover.AddComponent<BoxCollider>().size = {1, 2, 1};
    mover.SetPosition({6, 1, 2});
    Object& hero = Object::Create("Hero");
    // The capsule reaches 1 below its centre and is 0.5 in radius; the positions expected below
    // follow from these two numbers and the skin width.
    hero.SetPosition({0, 1.3f, 0}); // capsule bottom 0.3 above the ground
    auto& controller = hero.AddComponent<CharacterController>();
    hero.AddComponent<TriggerLog>();
    const float skin = controller.skinWidth;

    // Asks for 1 down where 0.3 is free, so the hero stops with the skin width left between
    // capsule and ground.
    controller.Move({0, -1, 0});
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(hero.Position().y, 1 + skin, 0.01);
    // Pulling down again must not push the hero into the ground: the height stays and the grounded
    // flag is kept.
    controller.Move({0, -0.1f, 0}); // gravity's pull while standing
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(hero.Position().y, 1 + skin, 0.01);

    controller.Move({2, 0, 4}); // into the wall at a slant: slides along it
    // The flag tells about the last Move alone. This one had no downward part, so it is false
    // although the hero is still at standing height. Callers need a small pull down in each Move
    // to keep it.
    EXPECT_FALSE(controller.IsGrounded());
    // The wall's face at 2.5 less the radius 0.5 and the skin stops z, while the sideways 2 is
    // carried out in full.
    EXPECT_NEAR(hero.Position().z, 2 - skin, 0.02);
    EXPECT_NEAR(hero.Position().x, 2, 0.02);
    EXPECT_NEAR(hero.Position().y, 1 + skin, 0.01);

    controller.Move({5, 0, 0}); // the kinematic box stops it
    // The mover's face is at 6 - 0.5 = 5.5, and the radius and skin are taken off again. The hero
    // would have reached 7 without it.
    EXPECT_NEAR(hero.Position().x, 5 - skin, 0.02);

    controller.Move({-9, 0, 0}); // through the trigger, unblocked
    EXPECT_NEAR(hero.Position().x, -4 - skin, 0.02);
    // Move changes the position at once but raises no trigger events; these come with the next
    // step. The hero has no RigidBody of its own making here, so the controller itself counts as
    // the body of the pair.
    EXPECT_TRUE(Events().empty());
    Step();
    EXPECT_THAT(Events(), ElementsAre("Gate.Enter(Hero)", "Hero.Enter(Gate)"));
    Events().clear();
    controller.Move({-3, 0, 0});
    Step();
    EXPECT_THAT(Events(), ElementsAre("Gate.Exit(Hero)", "Hero.Exit(Gate)"));

    // A step of 0.2 is climbed, a ledge of 0.8 is not (step offset 0.3).
    Box("Step", {-9.5f, 0.1f, 2}, false, false, {1, 0.2f, 1});
    Box("Ledge", {-13.5f, 0.4f, 2}, false, false, {1, 0.8f, 1});
    controller.Move({-2, 0, 0});
    EXPECT_LT(hero.Position().x, -5.9f);
    // The step's top is at 0.2, below the offset of 0.3, so the capsule is lifted by that much.
    // The flag is true even though this Move was level.
    EXPECT_NEAR(hero.Position().y, 1.2f + skin, 0.01);
    EXPECT_TRUE(controller.IsGrounded());
    controller.Move({-4, 0, 0}); // off the step, against the ledge
    // The ledge's face is at -13, so the hero stops at -13 + 0.5 plus the skin. Even from the top
    // of the step the ledge would rise by 0.6, twice what may be climbed.
    EXPECT_NEAR(hero.Position().x, -12.5f + skin, 0.02);
    controller.Move({0, -1, 0});
    EXPECT_NEAR(hero.Position().y, 1 + skin, 0.01);
    // Tried again from the ground, where the full 0.8 is in the way.
    controller.Move({-1, 0, 0});
    EXPECT_NEAR(hero.Position().x, -12.5f + skin, 0.02);

    EXPECT_THROW(controller.Move({NAN, 0, 0}), ArgumentError);
    // Field writes are not checked by themselves; the range is checked when OnAfterLoad runs.
    controller.slopeLimit = 200;
    EXPECT_THROW(controller.OnAfterLoad(), ContentError);
}

namespace {

// Falling boxes and balls on a ground, a chain of hinged planks: a hash of every pose.
uint64_t RunScene() {
    EngineSettings settings;
    // Local to the function, so the whole world is gone before a second run starts and nothing
    // carries over.
    Engine engine(settings);
    Time::SetFixedStep(static_cast<float>(kStep));
    Object& ground = Object::Create("Ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {30, 1, 30};
    std::vector<Object*> bodies;
    for (int i = 0; i < 12; ++i) {
        Object& object = Object::Create("Body");
        // The bodies are stacked 0.7 apart with small sideways shifts and tilts, so they hit each
        // other and tumble; a scene without contacts would say little about repeatability.
        object.SetPosition({static_cast<float>(i % 3) * 0.4f, 1.0f + static_cast<float>(i) * 0.7f, static_cast<float>(i % 2) * 0.3f});
        object.SetEulerAngles({static_cast<float>(i) * 7.0f, 0, static_cast<float>(i) * 3.0f});
        if (i % 2 == 0) object.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        else object.AddComponent<SphereCollider>().radius = 0.3f;
        object.AddComponent<RigidBody>();
        bodies.push_back(&object);
    }
    RigidBody* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        Object& plank = Object::Create("Plank");
        plank.SetPosition({5 + static_cast<float>(i), 3, 0});
        plank.AddComponent<BoxCollider>().size = {0.9f, 0.1f, 0.3f};
        RigidBody& body = plank.AddComponent<RigidBody>();
        auto& hinge = plank.AddComponent<HingeJoint>();
        hinge.axis = {0, 0, 1};
        // The planks are 1 apart, so half a unit to the left is the midpoint between neighbours.
        // The first plank has no connected body, and each later one hangs on the plank before it.
        hinge.anchor = {-0.5f, 0, 0};
        hinge.connectedBody = previous;
        previous = &body;
        bodies.push_back(&plank);
    }
    // A head on a rope under an anchor that moves, and a character walking into the boxes.
    Object& anchor = Object::Create("Anchor");
    // The distance to the head is about 1.58 with a rope of 1.5, so the rope has to act from the
    // first step. Unlike in the rope test, the anchor has no body.
    anchor.SetPosition({-5, 4, 0});
    Object& head = Object::Create("Head");
    head.SetPosition({-5.5f, 2.5f, 0});
    head.AddComponent<SphereCollider>().radius = 0.3f;
    auto& rope = anchor.AddComponent<Rope>();
    rope.anchor = &anchor;
    rope.body = &head.AddComponent<RigidBody>();
    rope.length = 1.5f;
    bodies.push_back(&head);
    Object& walker = Object::Create("Walker");
    walker.SetPosition({-3, 1.1f, 0.2f});
    auto& controller = walker.AddComponent<CharacterController>();
    bodies.push_back(&walker);
    uint64_t hash = 1469598103934665603ull;
    // Takes the bits of the float, not its value, so even 0 and -0 count as different. memcpy is
    // the allowed way to read them. Multiplying after each xor makes the order of the values
    // matter too.
    auto mix = [&](float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int step = 0; step < 300; ++step) {
        // The anchor slides by 0.01 a step and jumps back by almost a unit at steps 100 and 200,
        // which gives the rope sudden pulls as well.
        anchor.SetPosition({-5 + static_cast<float>(step % 100) * 0.01f, 4, 0});
        controller.Move({0.02f, -0.1f, 0});
        engine.Step(kStep);
        // Goes through the list in creation order, not by address, so the order of hashing is the
        // same in both runs.
        for (Object* object : bodies) {
            const Vector3 p = object->Position();
            const Quaternion q = object->Rotation();
            for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(value);
        }
    }
    // Two scenes in which nothing moved would also give equal hashes. The first box starts at
    // height 1, so a lower height shows that it fell.
    EXPECT_LT(bodies.front()->Position().y, 1.0f) << "the scene did move";
    return hash;
}

} // namespace

TEST(PhysicsDeterminism, SameSceneSamePosesBitForBit) {
    const uint64_t first = RunScene();
    const uint64_t second = RunScene();
    // Compares two runs with each other and not with a stored number, so a change to the physics
    // that is itself repeatable still passes.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, ContentErrorsNameTheField) {
    Object& object = Object::Create("Bad");
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = -1;
    try {
        // Called by hand because the object was built in code; the bad radius was accepted when it
        // was written. The message must name the field and the object, so the author of the
        // content can find it.
        sphere.OnAfterLoad();
        FAIL() << "expected a content error";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("radius"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Bad"));
    }
    auto& body = object.AddComponent<RigidBody>();
    body.mass = -2;
    EXPECT_THROW(body.OnAfterLoad(), ContentError);
    // Has neither a rigid body nor a mesh. Adding the components is allowed, and the check after
    // loading is what refuses them.
    Object& lone = Object::Create("Lone");
    EXPECT_THROW(lone.AddComponent<HingeJoint>().OnAfterLoad(), ContentError);
    EXPECT_THROW(lone.AddComponent<MeshCollider>().OnAfterLoad(), ContentError);
}

TEST_F(PhysicsTest, DirectWritesOfStillCollidersAreFoundByPollingAndMovedChildrenFollowTheirParent) {
    // Polling takes the still colliders in turns, a few a step: 600 of them are all read
    // within 600 / 32 steps.
    for (int i = 0; i < 600; ++i) Box("Far", {static_cast<float>(i) * 3.0f, 100, 0}, false, false);
    Object& zone = Box("Zone", {0, 0, 0}, false);
    Object& runner = Box("Runner", {0, 0, 0}, false);
    Kinematic(runner);
    Step();
    EXPECT_TRUE(Events().empty());
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    // 600 / 32 is 18 in whole numbers, plus 2 makes 20 steps. The 601 still colliders need 19
    // turns at 32 a step, so one step is to spare.
    Step(600 / 32 + 2);
    ASSERT_FALSE(Events().empty());
    // Only the first entry is fixed. The step in which polling finds the change is not, and Stay
    // events may follow it.
    EXPECT_EQ(Events().front(), "Zone.Enter(Runner)");
    Events().clear();

    // A parent and its child moved in one step: the child's collider goes where both put it.
    Object& carrier = Object::Create("Carrier");
    Object& carried = Box("Carried", {0, 0, 0}, true);
    carried.SetParent(&carrier);
    Step();
    Events().clear();
    // Both writes fall in one step and cancel out: 50 - 50 = 0. The collider must stay where it
    // was, so a Stay is expected; taking over just one of the writes would put it 50 away and end
    // the overlap.
    carrier.SetPosition({0, 50, 0});
    carried.SetLocalPosition({0, -50, 0});
    runner.SetPosition({0, 0.0f, 0});
    Step();
    // Zone is a trigger at the same place by now and logs events of its own, so the list is
    // searched and not compared as a whole.
    EXPECT_THAT(Events(), testing::Contains("Carried.Stay(Runner)"));
    // With the local offset gone, the child is at its parent's height of 50, away from the runner.
    carried.SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_THAT(Events(), testing::Contains("Carried.Exit(Runner)"));
}
