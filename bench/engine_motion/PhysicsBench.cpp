#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 64.0;

// One frame holding one fixed step: n trigger boxes along a 1 km road, one kinematic body moving
// 0.2 units per step through them.
void BM_PhysicsStepTriggerRoad(benchmark::State& state) {
    Engine engine;
    Time::SetFixedStep(static_cast<float>(kStep));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Object& item = Object::Create("Item");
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
        object.SetPosition({static_cast<float>(i % 10) * 3, static_cast<float>(i / 100) * 3, static_cast<float>((i / 10) % 10) * 3});
        object.AddComponent<BoxCollider>();
        object.SetLayer(i % 4 == 0 ? road : 0);
    }
    RaycastHit hit;
    Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit); // first sync outside the loop
    float y = 0;
    for (auto _ : state) {
        y = y > 27 ? 0 : y + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast({-5, y, 4.5f}, {1, 0, 0.1f}, hit, 100, LayerMask::Of(road)));
    }
}
BENCHMARK(BM_PhysicsRaycastMasked);

void BM_PhysicsOverlapSphere240(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 240; ++i) {
        const int ball = i / 20, point = i % 20;
        const float angle = static_cast<float>(point) * 0.314f;
        Object& object = Object::Create("Point");
        object.SetPosition({static_cast<float>(ball % 4) * 1.5f + 0.5f * std::cos(angle),
                            static_cast<float>(ball / 4) * 1.5f + 0.5f * std::sin(angle), 0});
        object.AddComponent<SphereCollider>().radius = 0.1f;
        object.AddComponent<RigidBody>().isKinematic = true;
    }
    Physics::OverlapSphere({0, 0, 0}, 0.4f);
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i++ % 12) * 0.5f;
        benchmark::DoNotOptimize(Physics::OverlapSphere({x, 0.5f, 0}, 0.4f));
    }
}
BENCHMARK(BM_PhysicsOverlapSphere240);

} // namespace
