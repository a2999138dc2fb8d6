// Whole runs on the shipped content (assets/), at 60 fps, from the start request to the
// outcome report (FinishSuccess or FinishFail). The boot, the level build, the menu wait and the
// transcript are outside the timing; CPU time is the thread's.
//
// RunLevel8: level 8 (about 40 s) played by assets/runner/level8.json under the file's options.
// Goal: at least 2,000x real time (its 40 s in 20 ms of CPU). Reports the simulated time, the
// CPU time, the ratio, and the running level's frames: median, 99th percentile and slowest
// (goal: at most 80 us), beside the median frame of the same scene idling in the Menu with the
// level built, for as many frames.
//
// RunGeneratedLength: generated levels of 10, 20 and 40 stages of level 8's kinds (the start
// gate, then its other stages in turn) under the steering driver, rewarded videos unavailable so
// that no bonus flight changes the road. Goal: the 40-stage level's CPU per simulated second at
// most 1.2x the 10-stage level's. Reports the three figures and their ratios to the first.
#include "app/RunFile.h"
#include "app/SteeringDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "foundation/utilities/InputHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/LoadingPanel.h"
#include "game/wallet/LevelSaveData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBootCap = 60 * 60;
constexpr int kRunCap = 60 * 300;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Quiet() {
    engine::Log::SetSink([](const engine::LogEntry&) {});
}

struct RunSetup {
    int32_t level = 8;
    uint64_t seed = 1;
    int32_t width = 1080, height = 1920;
    float density = 400;
    std::string cohort;
    bool rewardedWatched = true, rewardedAvailable = true;
};

bool InMenuWithLevel() {
    GameManager* manager = GameManager::Instance();
    auto* levels = engine::FindFirst<LevelController>();
    return manager != nullptr && manager->CurrentGameState() == GameState::Menu && levels != nullptr &&
           levels->activeLevel.Get() != nullptr;
}

// A new engine with the level stored, the runner's services and the loading panel's wait
// removed, stepped to the Menu with the level built.
std::unique_ptr<engine::Engine> Boot(const RunSetup& setup) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    settings.seed = setup.seed;
    settings.screen = {setup.width, setup.height, setup.density};
    auto engine = std::make_unique<engine::Engine>(settings); // preferences in memory
    engine::RunnerServicesSettings services;
    services.remoteConfiguration = std::filesystem::path(ASSETS_DIR) / "remote_config.json";
    services.cohort = setup.cohort;
    services.rewardedWatched = setup.rewardedWatched;
    services.rewardedAvailable = setup.rewardedAvailable;
    engine::OrvanePlume::UseBackend(std::make_unique<engine::RunnerServicesBackend>(services));
    Save::LevelSaveData::SetLevel(setup.level);
    engine::Scenes::LoadImmediate(0);
    bool waitRemoved = false;
    for (int frame = 0; frame < kBootCap; ++frame) {
        engine->Step(kFrame);
        if (!waitRemoved) {
            if (auto* panel = engine::FindFirst<LoadingPanel>(engine::Include::Inactive)) {
                panel->loadingDuration = 0;
                waitRemoved = true;
            }
        }
        if (InMenuWithLevel()) return engine;
    }
    throw std::runtime_error("the game did not reach the menu with a level built");
}

struct RunFigures {
    double simulated = 0;
    double cpu = 0;
    std::vector<double> frames; // seconds of CPU each
    bool ended = false;
};

// From the start request to FinishSuccess or FinishFail; `feed` gives each frame its input
// (and is timed with it, as the runner's own work).
RunFigures RunToOutcome(engine::Engine& engine, const std::function<void()>& feed) {
    RunFigures figures;
    GameManager* manager = GameManager::Instance();
    const double started = CpuSeconds();
    manager->StartGameplay();
    feed();
    figures.cpu += CpuSeconds() - started;
    for (int frame = 0; frame < kRunCap; ++frame) {
        const double before = CpuSeconds();
        engine.Step(kFrame);
        feed();
        const double spent = CpuSeconds() - before;
        figures.cpu += spent;
        figures.frames.push_back(spent);
        figures.simulated += kFrame;
        const GameState state = manager->CurrentGameState();
        if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
            figures.ended = true;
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
    Quiet();
    const std::filesystem::path path = std::filesystem::path(ASSETS_DIR) / "runner" / "level8.json";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("assets/runner/level8.json is missing: record it with play --reset --level 8 --record");
        return;
    }
    const App::RunFile file = App::RunFile::Load(path);
    RunSetup setup;
    setup.level = file.level;
    setup.seed = static_cast<uint64_t>(file.seed);
    setup.width = file.screenWidth;
    setup.height = file.screenHeight;
    setup.density = file.density;
    setup.cohort = file.cohort.value_or("");
    setup.rewardedWatched = file.rewarded == App::RewardedOutcome::Watched;
    setup.rewardedAvailable = file.rewarded != App::RewardedOutcome::Unavailable;
    RunFigures run, idle;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto engine = Boot(setup);
            bool played = false;
            state.ResumeTiming();
            run = RunToOutcome(*engine, [&] {
                if (!played) engine::Input::Play(file.input);
                played = true;
            });
            state.PauseTiming();
            engine->Shutdown();
        }
        {
            // The same scene idling in the Menu with the level built, for as many frames.
            auto engine = Boot(setup);
            idle = {};
            for (size_t i = 0; i < run.frames.size(); ++i) {
                const double before = CpuSeconds();
                engine->Step(kFrame);
                idle.frames.push_back(CpuSeconds() - before);
            }
            engine->Shutdown();
        }
        state.ResumeTiming();
    }
    if (!run.ended) state.SkipWithError("level 8 did not end within the frame cap");
    state.counters["simulated_s"] = run.simulated;
    state.counters["cpu_ms"] = run.cpu * 1e3;
    state.counters["x_real_time"] = run.cpu > 0 ? run.simulated / run.cpu : 0;
    state.counters["frame_median_us"] = Percentile(run.frames, 0.5) * 1e6;
    state.counters["frame_p99_us"] = Percentile(run.frames, 0.99) * 1e6;
    state.counters["frame_max_us"] = Percentile(run.frames, 1.0) * 1e6;
    state.counters["menu_frame_median_us"] = Percentile(idle.frames, 0.5) * 1e6;
    const double idleMedian = Percentile(idle.frames, 0.5);
    state.counters["median_over_menu"] = idleMedian > 0 ? Percentile(run.frames, 0.5) / idleMedian : 0;
    engine::Log::ResetSink();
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
            RunSetup setup;
            setup.rewardedAvailable = false;
            auto engine = Boot(setup);
            auto* levels = engine::FindFirst<LevelController>();
            Game::LevelData* data = levels->activeLevelData;
            if (data == nullptr) throw std::runtime_error("no level definition for level 8");
            // The definition is the engine's shared copy of the asset: put it back afterwards.
            const std::string kept = data->stageIDs;
            data->stageIDs = GeneratedStages(kept, counts[i]);
            levels->DestroyLevel();
            levels->CreateLevelRuntime();
            engine->Step(kFrame); // the new level's first frames
            App::SteeringDriver driver;
            App::SteeringReader reader;
            const float dpi = Pellarin::Utilities::InputHandler::ScreenDPI();
            const App::DriverScreen screen{static_cast<float>(engine::Screen::Width()),
                                           static_cast<float>(engine::Screen::Height()),
                                           dpi > 0 ? dpi : Pellarin::Utilities::InputHandler::kDefaultCustomDPI};
            state.ResumeTiming();
            const RunFigures run = RunToOutcome(*engine, [&] {
                App::SteeringView view;
                const GameplayController* gameplay = GameManager::Instance()->gameplayController.Get();
                const bool running = gameplay != nullptr && gameplay->IsActive() && !gameplay->IsFinishReported();
                LevelManager* level = levels->activeLevel.Get();
                if (PlayerController* player = level != nullptr ? level->player.Get() : nullptr)
                    view = reader.Read(*player, running);
                engine::Input::Play(driver.NextFrame(view, screen));
            });
            state.PauseTiming();
            data->stageIDs = kept;
            allEnded = allEnded && run.ended;
            perSecond[i] = run.simulated > 0 ? run.cpu / run.simulated : 0;
            engine->Shutdown();
            state.ResumeTiming();
        }
    }
    if (!allEnded) state.SkipWithError("a generated level did not end within the frame cap");
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::to_string(counts[i]) + "_stages";
        state.counters[name + "_cpu_ms_per_s"] = perSecond[i] * 1e3;
        state.counters[name + "_over_10"] = perSecond[0] > 0 ? perSecond[i] / perSecond[0] : 0;
    }
    engine::Log::ResetSink();
}
BENCHMARK(RunGeneratedLength)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
