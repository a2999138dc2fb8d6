// Benchmarks of the animator model: advancing many animators by one frame. Each benchmark builds
// its own engine outside the timed loop.

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace animbench {

// Receives the controller's animation events.
class Receiver : public engine::Component {
public:
    int calls = 0;
    void OnStep() { ++calls; }
};

} // namespace animbench

ENGINE_TYPE(animbench::Receiver, "AnimBench.Receiver", engine::Component, METHOD(OnStep));

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 64.0;

// Five states in a ring: each loops, raises one event a loop and hands over to the next at 90 %
// of a loop with a short blend; a float and a trigger give every state two transitions to test.
const char* const kFiveStates = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"}],
  "states": [
    {"name": "S0", "length": 0.50, "loop": true, "events": [{"time": 0.5, "method": "OnStep"}],
     "transitions": [{"to": "S4", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 10}]},
                     {"to": "S1", "exitTime": 0.9, "duration": 0.05}]},
    {"name": "S1", "length": 0.75, "loop": true, "events": [{"time": 0.5, "method": "OnStep"}],
     "transitions": [{"to": "S0", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 10}]},
                     {"to": "S2", "exitTime": 0.9, "duration": 0.05}]},
    {"name": "S2", "length": 1.00, "loop": true, "events": [{"time": 0.5, "method": "OnStep"}],
     "transitions": [{"to": "S1", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 10}]},
                     {"to": "S3", "exitTime": 0.9, "duration": 0.05}]},
    {"name": "S3", "length": 1.25, "loop": true, "events": [{"time": 0.5, "method": "OnStep"}],
     "transitions": [{"to": "S2", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 10}]},
                     {"to": "S4", "exitTime": 0.9, "duration": 0.05}]},
    {"name": "S4", "length": 1.50, "loop": true, "events": [{"time": 0.5, "method": "OnStep"}],
     "transitions": [{"to": "S3", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 10}]},
                     {"to": "S0", "exitTime": 0.9, "duration": 0.05}]}
  ],
  "anyState": [{"to": "S0", "conditions": [{"parameter": "Hit"}]}]
})";

// Goal: <= 15 us per frame for 100 animators of five states (the whole engine step, which for
// this scene is the animators' pass plus the frame's fixed cost, measured below).
void BM_Animator_Advance100FiveStates(benchmark::State& state) {
    Engine engine;
    std::shared_ptr<AnimatorController> controller = AnimatorController::Parse(kFiveStates, "bench.json");
    for (int i = 0; i < 100; ++i) {
        Object& object = Object::Create("Animated" + std::to_string(i));
        object.AddComponent<animbench::Receiver>();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(controller.get());
        animator.Play("S" + std::to_string(i % 5), 0, static_cast<float>(i % 10) / 10.0f); // spread out
    }
    for (int i = 0; i < 64; ++i) engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    state.counters["animators"] = static_cast<double>(AnimModule::Current().AnimatorCount());
}
BENCHMARK(BM_Animator_Advance100FiveStates)->Unit(benchmark::kMicrosecond);

// The same engine step with no animator: the fixed cost included in the figure above.
void BM_Animator_EmptyStep(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 100; ++i) Object::Create("Still" + std::to_string(i));
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_Animator_EmptyStep)->Unit(benchmark::kMicrosecond);

} // namespace
