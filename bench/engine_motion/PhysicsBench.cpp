/*
 * Times physics steps and queries on scenes built in code: a road of triggers, a grid for
 * raycasts, rings of small spheres for overlaps, and a claw machine. Each function creates its
 * Engine first, then the objects, and runs one step or query before timing so that first-use work
 * stays out of the loop. The step benchmarks move one object by hand and then advance the engine
 * by exactly one fixed step.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SoftBodyMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

// A power of two, so the cast to float is exact and the frame time equals the fixed step.
constexpr double kStep = 1.0 / 64.0;

// One frame holding one fixed step: n trigger boxes along a 1 km road, one kinematic body moving
// 0.2 units per step through them.
void BM_PhysicsStepTriggerRoad(benchmark::State& state) {
    Engine engine;
    Time::SetFixedStep(static_cast<float>(kStep));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Object& item = Object::Create("Item");
        // Three lanes at x = -1, 0 and 1. The spacing along z is 1 unit for 1000 boxes and 0.1 for
        // 10000, where boxes 0.6 deep overlap their lane neighbours.
        item.SetPosition({static_cast<float>(i % 3) - 1, 0.5f, 1000.0f * static_cast<float>(i) / static_cast<float>(count)});
        auto& box = item.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {0.6f, 0.6f, 0.6f};
    }
    Object& runner = Object::Create("Runner");
    runner.AddComponent<CapsuleCollider>();
    runner.AddComponent<RigidBody>().isKinematic = true;
    engine.Step(kStep);
    float z = 0;
    for (auto _ : state) {
        z += 0.2f;
        // Back to the start after about 5000 steps, so the body never leaves the road.
        if (z > 1000) z = 0;
        runner.SetPosition({0, 1, z});
        engine.Step(kStep);
    }
}
BENCHMARK(BM_PhysicsStepTriggerRoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycastMasked(benchmark::State& state) {
    Engine engine;
    const int road = 8; // layer index used as the mask
    for (int i = 0; i < 1000; ++i) {
        Object& object = Object::Create("C");
        // A 10 x 10 x 10 grid, 3 units apart. Object 457 has column 7, layer 4 and row 5, which
        // puts it at (21, 12, 15).
        object.SetPosition({static_cast<float>(i % 10) * 3, static_cast<float>(i / 100) * 3, static_cast<float>((i / 10) % 10) * 3});
        object.AddComponent<BoxCollider>();
        // One object in four is on the masked layer; the ray has to pass over the rest.
        object.SetLayer(i % 4 == 0 ? road : 0);
    }
    RaycastHit hit;
    Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit); // first sync outside the loop
    float y = 0;
    for (auto _ : state) {
        // Sweeps the ray's height over all ten layers, whose top one is at y = 27, then starts
        // again at 0.
        y = y > 27 ? 0 : y + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast({-5, y, 4.5f}, {1, 0, 0.1f}, hit, 100, LayerMask::Of(road)));
    }
}
BENCHMARK(BM_PhysicsRaycastMasked);

void BM_PhysicsOverlapSphere240(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 240; ++i) {
        // Twelve rings of 20 points, four rings to a row; 0.314 is about a twentieth of a full
        // turn. For i = 45, ball 2 and point 5 give an angle of 1.57 and a position near (3, 0.5,
        // 0).
        const int ball = i / 20, point = i % 20;
        const float angle = static_cast<float>(point) * 0.314f;
        Object& object = Object::Create("Point");
        object.SetPosition({static_cast<float>(ball % 4) * 1.5f + 0.5f * std::cos(angle),
                            static_cast<float>(ball / 4) * 1.5f + 0.5f * std::sin(angle), 0});
        object.AddComponent<SphereCollider>().radius = 0.1f;
        object.AddComponent<RigidBody>().isKinematic = true;
    }
    // An untimed first query, as in the raycast benchmark.
    Physics::OverlapSphere({0, 0, 0}, 0.4f);
    int i = 0;
    for (auto _ : state) {
        // Twelve positions from x = 0 to 5.5, the last lying beyond the edge of the row at x = 5,
        // so hit counts vary.
        const float x = static_cast<float>(i++ % 12) * 0.5f;
        benchmark::DoNotOptimize(Physics::OverlapSphere({x, 0.5f, 0}, 0.4f));
    }
}
BENCHMARK(BM_PhysicsOverlapSphere240);

// One frame holding one fixed step of a claw machine: 12 soft balls of 20 points in a glass box,
// a head on a rope under a travelling root, and three fingers on spring hinges.
void BM_PhysicsStepClawMachine(benchmark::State& state) {
    Engine engine;
    Time::SetFixedStep(static_cast<float>(kStep));
    auto wall = [](Vector3 at, Vector3 size) {
        Object& object = Object::Create("Wall");
        object.SetPosition(at);
        object.AddComponent<BoxCollider>().size = size;
    };
    // The floor's top is at y = 0 and the walls' inner faces are at x = -3 and 3 and z = -2 and 2.
    // The top stays open.
    wall({0, -0.5f, 0}, {6, 1, 4});
    wall({-3.5f, 2, 0}, {1, 5, 4});
    wall({3.5f, 2, 0}, {1, 5, 4});
    wall({0, 2, -2.5f}, {6, 5, 1});
    wall({0, 2, 2.5f}, {6, 5, 1});
    for (int i = 0; i < 12; ++i) {
        Object& ball = Object::Create("Ball");
        // Eight balls in the lower layer and four in the upper. Ball 9 starts at (-0.6, 1.7,
        // -0.6). Gaps of 1.2 and 1.1 exceed the diameter of 1, so no two balls start overlapping.
        ball.SetPosition({static_cast<float>(i % 4) * 1.2f - 1.8f, 0.6f + static_cast<float>(i / 8) * 1.1f,
                          static_cast<float>((i / 4) % 2) * 1.2f - 0.6f});
        auto& mesh = ball.AddComponent<SoftBodyMesh>();
        mesh.pointCount = 20;
        mesh.radius = 0.5f;
        mesh.layer = "Default";
    }
    Object& root = Object::Create("ClawRoot");
    root.SetPosition({0, 4.5f, 0});
    Object& head = Object::Create("ClawHead");
    head.SetPosition({0, 3.5f, 0});
    head.AddComponent<SphereCollider>().radius = 0.2f;
    RigidBody& headBody = head.AddComponent<RigidBody>();
    headBody.mass = 50;
    auto& rope = root.AddComponent<Rope>();
    rope.anchor = &root;
    rope.body = &headBody;
    // Equal to the starting distance between root and head, 4.5 - 3.5, so the rope begins neither
    // slack nor stretched.
    rope.length = 1;
    for (int i = 0; i < 3; ++i) {
        // About a third of a full turn, which spreads the fingers evenly around the head.
        const float angle = static_cast<float>(i) * 2.0944f;
        Object& finger = Object::Create("Finger");
        finger.SetPosition(head.Position() + Vector3(0.25f * std::cos(angle), -0.3f, 0.25f * std::sin(angle)));
        finger.AddComponent<BoxCollider>().size = {0.05f, 0.5f, 0.1f};
        finger.AddComponent<RigidBody>().mass = 2;
        auto& hinge = finger.AddComponent<HingeJoint>();
        hinge.connectedBody = &headBody;
        // Half the finger's height of 0.5, so it hangs from its top end.
        hinge.anchor = {0, 0.25f, 0};
        // Horizontal and at right angles to the finger's direction from the head, so each finger
        // swings towards or away from the centre. Finger 0 sits at x = 0.25 and turns about z.
        hinge.axis = {-std::sin(angle), 0, std::cos(angle)};
        hinge.useLimits = true;
        hinge.minAngle = 0;
        hinge.maxAngle = 60;
        hinge.useSpring = true;
        hinge.spring = 2000;
        hinge.damper = 200;
        // Must lie between minAngle and maxAngle, or the spring would keep pressing against a
        // limit.
        hinge.targetPosition = 50;
    }
    for (int i = 0; i < 128; ++i) engine.Step(kStep); // let the balls settle
    int step = 0;
    for (auto _ : state) {
        // One full swing takes 256 steps, or 4 simulated seconds. At step 64 the phase is 0.25 and
        // the root is at x = 2, still inside the walls.
        const float phase = static_cast<float>(step++ % 256) / 256.0f;
        root.SetPosition({2 * std::sin(phase * 6.2831853f), 4.5f, 0});
        engine.Step(kStep);
    }
}
BENCHMARK(BM_PhysicsStepClawMachine)->Unit(benchmark::kMicrosecond);

} // namespace
