// The whole loop through the panels on the shipped content (assets/), as `play --plan none`
// plays it: the runner's services (every video watched), the steering driver in the runs and
// the panel driver everywhere else, fixed 1/60 s frames, the log to a null sink.
//
// ShellTenLevels: from the first Menu to the Menu after the tenth level, all won with x8
// watched, every tap made by the panel driver. Goal: at most 0.5 s of CPU. Reports the CPU
// seconds, the simulated seconds, the frames, the microseconds per frame and the ratio of
// simulated to CPU time. Panel frames (every frame outside Gameplay: menus, win panels with
// their fly-ins and count-up, the progression panel) are timed one by one, the session's step
// only (the drivers' look between frames is not); their mean (goal: at most 50 us) is reported
// beside the mean of as many idle Menu frames of the same scene (the menu shown, nothing
// tapped) after the loop, timed the same way.
#include "BootToMenu.h"

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLevels = 10;
// Ten levels take about eight minutes of game time; the cap only stops a stuck loop.
constexpr int64_t kFrameCap = 60 * 60 * 30;

using GameBench::CpuSeconds;
using GameBench::MonotonicSeconds;

App::PlayOptions TenLevels() {
    App::PlayOptions options = GameBench::PlanNoneOptions(GameBench::BenchDataDir("shell"));
    options.runs = kLevels;
    options.runsGiven = true;
    return options;
}

struct ShellFigures {
    double cpu = 0, simulated = 0;
    int64_t frames = 0;
    double panelSeconds = 0;
    int64_t panelFrames = 0;
    double idleSeconds = 0;
    int32_t storedLevel = 0;
};

ShellFigures PlayTenLevels() {
    ShellFigures figures;
    App::PlaySession session(TenLevels(), {});
    // The clock starts at the first Menu with its level built.
    int64_t frame = GameBench::BootSessionToMenu(session, kFrameCap);
    App::PlayScript& script = session.Script();
    const double cpuStart = CpuSeconds();
    for (; frame < kFrameCap && !script.Done(); ++frame) {
        const double length = session.FrameLength();
        const bool panel = GameManager::Instance()->CurrentGameState() != GameState::Gameplay;
        const double before = MonotonicSeconds();
        session.Step(frame, length);
        if (panel) {
            figures.panelSeconds += MonotonicSeconds() - before;
            ++figures.panelFrames;
        }
        script.AfterFrame();
        figures.simulated += length;
        ++figures.frames;
    }
    figures.cpu = CpuSeconds() - cpuStart;
    if (!script.Done()) throw std::runtime_error("the ten levels did not end within the frame cap");
    if (script.Failed()) throw std::runtime_error("the loop stopped: " + script.Failure());
    figures.storedLevel = GameManager::Instance()->CurrentLevelIndex();
    // The same scene idling in the Menu, nothing tapped, for as many frames as the panels had.
    for (int64_t i = 0; i < figures.panelFrames; ++i, ++frame) {
        const double before = MonotonicSeconds();
        session.Step(frame, session.FrameLength());
        figures.idleSeconds += MonotonicSeconds() - before;
    }
    return figures;
}

void ShellTenLevels(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    ShellFigures figures;
    try {
        for (auto _ : state) figures = PlayTenLevels();
    } catch (const std::exception& error) {
        engine::Log::ResetSink();
        state.SkipWithError(error.what());
        return;
    }
    engine::Log::ResetSink();
    const double panelMean = figures.panelFrames > 0 ? figures.panelSeconds / figures.panelFrames : 0;
    const double idleMean = figures.panelFrames > 0 ? figures.idleSeconds / figures.panelFrames : 0;
    state.counters["cpu_s"] = figures.cpu;
    state.counters["simulated_s"] = figures.simulated;
    state.counters["frames"] = static_cast<double>(figures.frames);
    state.counters["us_per_frame"] = figures.frames > 0 ? figures.cpu / figures.frames * 1e6 : 0;
    state.counters["realtime_ratio"] = figures.cpu > 0 ? figures.simulated / figures.cpu : 0;
    state.counters["panel_frames"] = static_cast<double>(figures.panelFrames);
    state.counters["panel_frame_us"] = panelMean * 1e6;
    state.counters["idle_menu_frame_us"] = idleMean * 1e6;
    state.counters["stored_level"] = figures.storedLevel;
    std::printf("ShellTenLevels: %.3f s CPU for %.1f s simulated over %lld frames (%.1f us a frame, %.0fx real "
                "time); panel frames %.1f us mean over %lld, idle menu %.1f us; stored level %d\n",
                figures.cpu, figures.simulated, static_cast<long long>(figures.frames),
                figures.frames > 0 ? figures.cpu / figures.frames * 1e6 : 0,
                figures.cpu > 0 ? figures.simulated / figures.cpu : 0, panelMean * 1e6,
                static_cast<long long>(figures.panelFrames), idleMean * 1e6, figures.storedLevel);
}
BENCHMARK(ShellTenLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
