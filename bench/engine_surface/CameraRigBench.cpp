#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// One frame of the rig: 12 virtual cameras that are on, each following and looking at a moving
// runner, and the brain blending between two of them (a blend too long to end).
void BM_CameraRigFrame(benchmark::State& state) {
    Engine engine;
    Object& runner = Object::Create("Runner");
    for (int i = 0; i < 12; ++i) {
        Object& object = Object::Create("Virtual");
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.SetFollow(&runner);
        camera.SetLookAt(&runner);
        camera.SetFollowOffset({0, 3.0f + static_cast<float>(i), -6});
        camera.SetTrackedObjectOffset({0, 1, 0});
        camera.SetPriority(i == 11 ? 5 : 10);
    }
    Object& real = Object::Create("Main Camera");
    real.AddComponent<Camera>();
    auto& brain = real.AddComponent<CameraBrain>();
    CameraRig& rig = engine.Module<CameraRig>();
    rig.Update(1.0f / 64); // the first switch: a cut
    brain.SetDefaultBlendTime(1e6f);
    Object& first = rig.Cameras()[0]->Owner();
    first.SetActive(false);
    first.SetActive(true); // switched on last: the new live camera, the blend starts
    rig.Update(1.0f / 64);
    if (!brain.IsBlending()) state.SkipWithError("no blend running");
    float z = 0;
    for (auto _ : state) {
        z += 0.1f;
        runner.SetPosition({0, 0, z});
        rig.Update(1.0f / 64);
        benchmark::DoNotOptimize(real.Position());
    }
}
BENCHMARK(BM_CameraRigFrame)->Unit(benchmark::kNanosecond);

} // namespace
