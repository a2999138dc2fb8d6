// Benchmarks of the platform services: a custom analytics event through the OrvanePlume facade
// to the runner backend, which writes it as one buffered JSON line.

#include "engine/core/Engine.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;

// A data directory, so the buffer is flushed to a file as it fills instead of growing.
struct BenchData {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("services-bench-" + std::to_string(getpid()));
    BenchData() { std::filesystem::create_directories(path); }
    ~BenchData() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void CustomEventThroughTheFacade(benchmark::State& state, bool withProperties) {
    BenchData data;
    EngineSettings settings;
    settings.device.dataDirectory = data.path;
    Engine engine(settings);
    OrvanePlume::UseBackend(std::make_unique<RunnerServicesBackend>());
    engine.Step(1.0 / 64);
    const AnalyticsProviders providers{1, 0, 3};
    for (auto _ : state) {
        if (withProperties)
            OrvanePlume::TrackCustomEvent("EventStart", {{"EventNumber", 3}, {"levelIndex", 12}}, {}, providers);
        else
            OrvanePlume::TrackCustomEvent("AngelSelected");
    }
}

void BM_CustomEvent(benchmark::State& state) { CustomEventThroughTheFacade(state, false); }
void BM_CustomEventWithProperties(benchmark::State& state) { CustomEventThroughTheFacade(state, true); }

BENCHMARK(BM_CustomEvent);
BENCHMARK(BM_CustomEventWithProperties);

} // namespace
