#pragma once

// What the game benchmarks share: the clocks, the engine booted to the menu as the tests boot it,
// and a play session set up and stepped to the menu as play does it.

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/ui/LoadingPanel.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace GameBench {

// The calling thread's CPU time.
inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A cheap clock for short spans (the thread's CPU clock is a system call, several times dearer
// than a frame's smallest steps).
inline double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The folder name of a benchmark's own data directory under the temporary directory.
inline std::filesystem::path BenchDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("bench-game-" + name);
}

// play's options for a fresh start (--reset) on the shipped content in `dataDir`, which is made.
inline App::PlayOptions FreshOptions(const std::filesystem::path& dataDir) {
    App::PlayOptions options;
    options.assets = ASSETS_DIR;
    options.dataDir = dataDir.string();
    options.reset = true;
    std::filesystem::create_directories(dataDir);
    return options;
}

// The same as `play --plan none`: every video watched, the panel driver's default choices.
inline App::PlayOptions PlanNoneOptions(const std::filesystem::path& dataDir) {
    App::PlayOptions options = FreshOptions(dataDir);
    options.planFile.clear();
    options.planGiven = true;
    options.rewarded = App::RewardedOutcome::Watched;
    return options;
}

// Sets a session up as play does (its services, the first scene) and steps it with its script
// until the script is at the menu with the level built; returns the frames stepped.
inline int64_t BootSessionToMenu(App::PlaySession& session, int64_t frameCap = 60 * 120) {
    session.UseServices();
    session.Boot();
    App::PlayScript& script = session.Script();
    int64_t frame = 0;
    for (; frame < frameCap && !script.InMenu(); ++frame) {
        session.Step(frame, session.FrameLength());
        script.AfterFrame();
    }
    if (!script.InMenu()) throw std::runtime_error("the game did not reach the menu with a level built");
    return frame;
}

// Boots the shipped scenes with the scripted services and without the loading panel's wait, and
// steps until Menu with the first level built; returns the frames stepped.
inline int BootToMenu(engine::Engine& engine, double frameLength = 1.0 / 60.0, int frameCap = 60 * 60) {
    auto backend = std::make_unique<engine::ScriptedServicesBackend>();
    backend->FinishInitialization();
    engine::OrvanePlume::UseBackend(std::move(backend));
    engine::Scenes::LoadImmediate(0);
    bool waitRemoved = false;
    for (int frame = 0; frame < frameCap; ++frame) {
        engine.Step(frameLength);
        if (!waitRemoved) {
            if (auto* panel = engine::FindFirst<LoadingPanel>(engine::Include::Inactive)) {
                panel->loadingDuration = 0;
                waitRemoved = true;
            }
        }
        GameManager* manager = GameManager::Instance();
        auto* levels = engine::FindFirst<LevelController>();
        if (manager != nullptr && manager->CurrentGameState() == GameState::Menu && levels != nullptr &&
            levels->activeLevel.Get() != nullptr)
            return frame + 1;
    }
    throw std::runtime_error("the game did not reach the menu with a level built");
}

} // namespace GameBench
