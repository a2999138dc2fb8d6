/*
 * Times one random draw, one vector rotation or one matrix product per iteration, with seeds and
 * operands built before the loop starts.
 */
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SubtractiveRandom.h"

#include <benchmark/benchmark.h>

// Goal: at most 10 ns per draw.
static void SubtractiveRandomNextBelow(benchmark::State& state) {
    engine::SubtractiveRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next(7));
}
BENCHMARK(SubtractiveRandomNextBelow);

static void RandomGeneratorValue(benchmark::State& state) {
    engine::RandomGenerator random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.Value());
}
BENCHMARK(RandomGeneratorValue);

static void QuaternionRotateVector(benchmark::State& state) {
    const engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
    engine::Vector3 v{1, 2, 3};
    for (auto _ : state) {
        // Passing v through DoNotOptimize stops the compiler from folding the chain of rotations.
        // Each result is the next input, and since a rotation keeps length, v stays near sqrt(14),
        // about 3.74.
        benchmark::DoNotOptimize(v);
        v = q * v;
    }
}
BENCHMARK(QuaternionRotateVector);

static void Matrix4x4Product(benchmark::State& state) {
    const engine::Matrix4x4 a = engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(10, 20, 30), {1, 2, 1});
    engine::Matrix4x4 m = engine::Matrix4x4::Identity();
    for (auto _ : state) {
        // As with the vector, each product feeds the next one.
        benchmark::DoNotOptimize(m);
        m = a * m;
    }
}
BENCHMARK(Matrix4x4Product);
