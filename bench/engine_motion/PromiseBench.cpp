/*
 * Times two ways of settling promises: one resolve that runs a chain of callbacks, and a combined
 * promise over ten pending ones. Creating, linking and resolving all sit inside the timed loops,
 * so the figures cover these stages together.
 */
#include "engine/promise/Promise.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

// A promise created, chained with three Thens and resolved: the chain settles inside Resolve.
static void BM_PromiseChainOfThreeThens(benchmark::State& state) {
    for (auto _ : state) {
        Resolver<int> resolver;
        Promise<int> end = resolver.GetPromise()
                               .Then([](int value) { return value + 1; })
                               .Then([](int value) { return value * 2; })
                               .Then([](int value) { return value - 3; });
        // 1 goes through the callbacks as 2, then 4, then 1, so end holds 1.
        resolver.Resolve(1);
        benchmark::DoNotOptimize(end.Value());
    }
}
BENCHMARK(BM_PromiseChainOfThreeThens);

// All of ten pending promises, then each of them resolved.
static void BM_PromiseAllOfTen(benchmark::State& state) {
    std::vector<Resolver<>> resolvers(10);
    std::vector<Promise<>> promises;
    promises.reserve(10);
    for (auto _ : state) {
        // After the first pass these are already resolved, so fresh pending ones replace them.
        for (Resolver<>& resolver : resolvers) resolver = Resolver<>();
        promises.clear();
        for (const Resolver<>& resolver : resolvers) promises.push_back(resolver.GetPromise());
        Promise<> all = Promise<>::All(promises);
        for (const Resolver<>& resolver : resolvers) resolver.Resolve();
        benchmark::DoNotOptimize(all.IsResolved());
    }
}
BENCHMARK(BM_PromiseAllOfTen);
