#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputTimeline.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// One frame of sampling a scripted timeline holding one touch that moves every frame (a long
// drag), as the input step does it; the timeline is replayed when it runs out.
void BM_InputSampleOneTouch(benchmark::State& state) {
    Engine engine;
    InputModule& input = engine.Module<InputModule>();
    const InputTimeline timeline = InputTimeline().Drag(0, {100, 100}, {900, 1800}, 4096);
    input.Play(timeline);
    for (auto _ : state) {
        input.Sample();
        benchmark::DoNotOptimize(input.Touches().data());
        if (input.TimelineFinished() && input.Touches().empty()) {
            state.PauseTiming();
            input.Play(timeline);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InputSampleOneTouch)->Unit(benchmark::kNanosecond);

} // namespace
