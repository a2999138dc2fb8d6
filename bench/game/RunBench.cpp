// Whole runs on the shipped content (assets/), at 60 fps, booted and played exactly as play
// does (App::PlaySession: a fresh data directory, the runner's services, the loading wait, the
// play script's start a second into the menu, a run file's input played at the start request).
// Timed: each frame from the start request to FinishSuccess or FinishFail, with the script's
// look between frames and the driver's input; the level build, the loading wait and the
// transcript (which runs between frames, with the log sink silenced) are not. CPU time is the
// thread's.
//
// RunLevel8: level 8 (about 60 s of game time) played by assets/runner/level8.json under the
// file's options; it must end as the replay does, won. Goal: at least 2,000x real time (40 s in
// 20 ms of CPU). Reports the simulated time, the CPU time, the ratio, and the running level's
// frames: median, 99th percentile and slowest (goal: at most 80 us), beside the median frame of
// the same scene idling in the Menu with the level built, for as many frames.
//
// RunGeneratedLength: generated levels of 10, 20 and 40 stages of level 8's kinds (the start
// gate, then its other stages in turn) under the steering driver, rewarded videos unavailable so
// that no bonus flight changes the road. Goal: the 40-stage level's CPU per simulated second at
// most 1.2x the 10-stage level's. Reports the three figures and their ratios to the first.
#include "BootToMenu.h"

#include "app/PlaySession.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GameBench::BenchDataDir;
using GameBench::CpuSeconds;
using GameBench::FreshOptions;
using GameBench::MonotonicSeconds;

constexpr int kBootCap = 60 * 120;
// The 40-stage level takes about five minutes of game time.
constexpr double kRunLimit = 600;
constexpr int kRunCap = static_cast<int>(60 * kRunLimit);

void Quiet() {
    engine::Log::SetSink([](const engine::LogEntry&) {});
}

// A session as play makes it, stepped with its script to the menu with the level built.
std::unique_ptr<App::PlaySession> Boot(const App::PlayOptions& options, const engine::InputTimeline& replay) {
    auto session = std::make_unique<App::PlaySession>(options, replay);
    GameBench::BootSessionToMenu(*session, kBootCap);
    return session;
}

struct RunFigures {
    double simulated = 0;
    double cpu = 0;
    std::vector<double> frames; // seconds of CPU each
    GameState outcome = GameState::Menu;
    std::string ending;
    bool ended = false;
};

// Plays on from the menu as play does; times the script's look that makes the start request
// and every frame from then to the one that reaches FinishSuccess or FinishFail. The frames are
// timed on the monotonic clock; the run's CPU is the thread's CPU over the run, less the
// transcript's share.
RunFigures RunToOutcome(App::PlaySession& session) {
    RunFigures figures;
    App::PlayScript& script = session.Script();
    double cpuStart = 0, transcript = 0;
    for (int64_t frame = 0; frame < kBootCap + kRunCap && !script.Done(); ++frame) {
        const bool running = script.InRun();
        const double length = session.FrameLength();
        const double t0 = MonotonicSeconds();
        session.StepEngine(frame, length);
        const double t1 = MonotonicSeconds();
        session.Report();
        const double t2 = MonotonicSeconds();
        if (!running) cpuStart = CpuSeconds(); // the start request is the next look
        script.AfterFrame();
        const double t3 = MonotonicSeconds();
        if (running) {
            figures.frames.push_back((t1 - t0) + (t3 - t2));
            figures.simulated += length;
            transcript += t2 - t1;
        }
        if (running && !script.InRun()) {
            figures.cpu = CpuSeconds() - cpuStart - transcript;
            const GameState state = GameManager::Instance()->CurrentGameState();
            figures.ended = state == GameState::FinishSuccess || state == GameState::FinishFail;
            figures.outcome = state;
            figures.ending = session.Transcript().Ending();
            break;
        }
    }
    return figures;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(std::ceil(share * values.size())) - 1);
    return values[at];
}

void RunLevel8(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::path(ASSETS_DIR) / "runner" / "level8.json";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("assets/runner/level8.json is missing: record it with play --reset --level 8 --record");
        return;
    }
    Quiet();
    const App::RunFile file = App::RunFile::Load(path);
    App::PlayOptions options = FreshOptions(BenchDataDir("level8"));
    options.replayFile = path.string();
    file.ApplyTo(options);
    RunFigures run, idle;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto session = Boot(options, file.input);
            state.ResumeTiming();
            run = RunToOutcome(*session);
            state.PauseTiming();
            session->Engine().Shutdown();
        }
        {
            // The same scene idling in the Menu with the level built, for as many frames.
            auto session = Boot(options, file.input);
            idle = {};
            for (size_t i = 0; i < run.frames.size(); ++i) {
                const double before = MonotonicSeconds();
                session->StepEngine(static_cast<int64_t>(i), session->FrameLength());
                idle.frames.push_back(MonotonicSeconds() - before);
            }
            session->Engine().Shutdown();
        }
        state.ResumeTiming();
    }
    engine::Log::ResetSink();
    // The replay of the same file wins with the finish walk.
    if (!run.ended) state.SkipWithError("level 8 did not end within the frame cap");
    else if (run.outcome != GameState::FinishSuccess)
        state.SkipWithError(("level 8 ended in FinishFail (" + run.ending + "), its replay wins").c_str());
    std::fprintf(stderr, "RunLevel8: %s after %zu frames\n", run.ending.c_str(), run.frames.size());
    state.counters["simulated_s"] = run.simulated;
    state.counters["cpu_ms"] = run.cpu * 1e3;
    state.counters["x_real_time"] = run.cpu > 0 ? run.simulated / run.cpu : 0;
    state.counters["frame_median_us"] = Percentile(run.frames, 0.5) * 1e6;
    state.counters["frame_p99_us"] = Percentile(run.frames, 0.99) * 1e6;
    state.counters["frame_max_us"] = Percentile(run.frames, 1.0) * 1e6;
    state.counters["menu_frame_median_us"] = Percentile(idle.frames, 0.5) * 1e6;
    const double idleMedian = Percentile(idle.frames, 0.5);
    state.counters["median_over_menu"] = idleMedian > 0 ? Percentile(run.frames, 0.5) / idleMedian : 0;
}
BENCHMARK(RunLevel8)->Iterations(1)->Unit(benchmark::kMillisecond);

// The start gate, then level 8's other stages in turn, `count` stages in all.
std::string GeneratedStages(const std::string& level8, int count) {
    std::vector<std::string> ids = LevelController::ParseStageIds(level8);
    std::vector<std::string> kinds;
    std::string gate = "LS";
    for (const std::string& id : ids) {
        if (id == "LS" || id == "LSA" || id == "LSD") gate = id;
        else kinds.push_back(id);
    }
    if (kinds.empty()) throw std::runtime_error("level 8 has no stages but its gate");
    std::string text = gate;
    for (int i = 1; i < count; ++i) text += "," + kinds[static_cast<size_t>(i - 1) % kinds.size()];
    return text;
}

void RunGeneratedLength(benchmark::State& state) {
    Quiet();
    const int counts[] = {10, 20, 40};
    double perSecond[3] = {};
    bool allEnded = true;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            state.PauseTiming();
            App::PlayOptions options = FreshOptions(BenchDataDir("generated"));
            options.level = 8;
            options.rewarded = App::RewardedOutcome::Unavailable;
            options.runLimit = kRunLimit;
            auto session = Boot(options, {});
            auto* levels = engine::FindFirst<LevelController>();
            Game::LevelData* data = levels->activeLevelData;
            if (data == nullptr) throw std::runtime_error("no level definition for level 8");
            // The definition is the engine's shared copy of the asset: put it back afterwards.
            const std::string kept = data->stageIDs;
            data->stageIDs = GeneratedStages(kept, counts[i]);
            levels->DestroyLevel();
            levels->CreateLevelRuntime();
            state.ResumeTiming();
            const RunFigures run = RunToOutcome(*session);
            state.PauseTiming();
            data->stageIDs = kept;
            allEnded = allEnded && run.ended;
            perSecond[i] = run.simulated > 0 ? run.cpu / run.simulated : 0;
            session->Engine().Shutdown();
            state.ResumeTiming();
        }
    }
    engine::Log::ResetSink();
    if (!allEnded) state.SkipWithError("a generated level did not end within the frame cap");
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::to_string(counts[i]) + "_stages";
        state.counters[name + "_cpu_ms_per_s"] = perSecond[i] * 1e3;
        state.counters[name + "_over_10"] = perSecond[0] > 0 ? perSecond[i] / perSecond[0] : 0;
    }
}
BENCHMARK(RunGeneratedLength)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
