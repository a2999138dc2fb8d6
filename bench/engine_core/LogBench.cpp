/*
 * Times one formatted info log while a live capture collects it, emptied past 4096 entries.
 */
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

static void LogCapturedEntry(benchmark::State& state) {
    engine::LogCapture capture;
    for (auto _ : state) {
        engine::Log::Info("frame {0}", 12);
        if (capture.Entries().size() > 4096) capture.Clear();
    }
}
BENCHMARK(LogCapturedEntry);
