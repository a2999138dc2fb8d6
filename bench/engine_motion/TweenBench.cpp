// Benchmarks of the tween library: advancing many running tweens by one frame, and the cost of
// making tweens and sequences. Each benchmark builds its own engine outside the timed loop.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 64.0;

// Tweens long enough, and looping, so that every one is still running in every timed frame.
void MakeMixed(int count, int movePercent, int scalePercent, std::vector<float>& values) {
    Object& owner = Object::Create("Owner");
    values.assign(static_cast<size_t>(count), 0.0f);
    const int moves = count * movePercent / 100;
    const int scales = count * scalePercent / 100;
    for (int i = 0; i < count; ++i) {
        if (i < moves) {
            Object& o = Object::Create("Mover");
            Tweens::LocalMove(o, {1, 2, 3}, 10).Loops(-1, LoopMode::Yoyo);
        } else if (i < moves + scales) {
            Object& o = Object::Create("Scaler");
            Tweens::Scale(o, 2.0f, 10).Loops(-1, LoopMode::Yoyo);
        } else {
            float* slot = &values[static_cast<size_t>(i)];
            Tweens::To(
                owner, [slot] { return *slot; }, [slot](float v) { *slot = v; }, 5, 10)
                .Loops(-1, LoopMode::Yoyo);
        }
    }
}

void AdvanceOneFrame(benchmark::State& state, int movePercent, int scalePercent) {
    Engine engine;
    std::vector<float> values;
    MakeMixed(10000, movePercent, scalePercent, values);
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = Tweens::PlayingCount();
}

// Goal: <= 1.5 ms per frame (40 % local moves, 30 % scales, 30 % float values).
void BM_Tween_Advance10000Mixed(benchmark::State& state) {
    AdvanceOneFrame(state, 40, 30);
}
BENCHMARK(BM_Tween_Advance10000Mixed)->Unit(benchmark::kMicrosecond);

// Goal: <= 0.8 ms per frame.
void BM_Tween_Advance10000Floats(benchmark::State& state) {
    AdvanceOneFrame(state, 0, 0);
}
BENCHMARK(BM_Tween_Advance10000Floats)->Unit(benchmark::kMicrosecond);

// Goal: <= 400 ns.
void BM_Tween_CreateStartKillMove(benchmark::State& state) {
    Engine engine;
    Object& o = Object::Create("Mover");
    for (auto _ : state) {
        Tween tween = Tweens::LocalMove(o, {1, 2, 3}, 1);
        tween.Kill();
    }
}
BENCHMARK(BM_Tween_CreateStartKillMove);

// Goal: <= 2 us: five tweens, an interval and a completion callback.
void BM_Tween_BuildFiveStepSequence(benchmark::State& state) {
    Engine engine;
    Object& o = Object::Create("Mover");
    int completions = 0;
    for (auto _ : state) {
        TweenSequence sequence = Tweens::NewSequence(o)
                                     .Append(Tweens::LocalMoveX(o, 1, 0.2f))
                                     .Append(Tweens::Scale(o, 1.2f, 0.1f))
                                     .AppendInterval(0.1f)
                                     .Append(Tweens::LocalMoveY(o, 2, 0.3f))
                                     .Join(Tweens::Scale(o, 1.0f, 0.3f))
                                     .Append(Tweens::LocalMoveZ(o, 3, 0.2f))
                                     .OnComplete([&completions] { ++completions; });
        sequence.Kill();
    }
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_Tween_BuildFiveStepSequence);

} // namespace
