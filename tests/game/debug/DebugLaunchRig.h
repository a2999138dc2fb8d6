/*
 * Boots the whole game for a test and records what it does while the test steps it frame by frame.
 * The constructor prepares the services backend and its remote items before it loads scene 0, so
 * the scene's objects find both ready. Each frame then goes through Step, which also looks for the
 * game manager until it exists and hooks the listeners that fill the transition and level records.
 * ToMenu has to succeed before the accessors for live game objects are used.
 */
#pragma once

// The shipped game (both scenes of assets/, the default remote configuration) booted on an
// in-memory preference store and a scripted services backend, as a development build or a
// release one, and stepped to the menu with level 1 built.

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace DebugTests {

// Sixty steps make one second of frame time.
constexpr double kFrame = 1.0 / 60.0;

class DebugLaunch {
public:
    explicit DebugLaunch(bool development) : engine_(Settings(development)) {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The raw pointer is taken before ownership moves to the services layer, so tests can
        // still script and question the backend.
        sdk = backend.get();
        std::ifstream file(std::filesystem::path(ASSETS_DIR) / "remote_config.json");
        const nlohmann::json config = nlohmann::json::parse(file);
        for (const auto& [name, item] : config.at("items").items()) sdk->SetRemoteItem(name, item.dump());
        sdk->FinishInitialization();
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Scenes::LoadImmediate(0);
    }

    // Runs while the records and the log are still alive, so handlers that fire during shutdown
    // write to valid members.
    ~DebugLaunch() { engine_.Shutdown(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
            Attach();
        }
    }

    // The default cap of 3600 frames is one minute. The condition is asked once more after the
    // loop, so success on the last frame counts.
    bool StepUntil(const std::function<bool()>& condition, int cap = 60 * 60) {
        for (int i = 0; i < cap && !condition(); ++i) Step();
        return condition();
    }

    // The menu with `levels` levels built since launch.
    bool ToMenu(size_t levels = 1) {
        return StepUntil([&] { return State() == GameState::Menu && built.size() >= levels; });
    }

    GameState State() const { return manager != nullptr ? manager->CurrentGameState() : GameState::None; }
    // Dereferences the manager without a check, so it must have been found first; State() is the
    // accessor that copes without one.
    GameplayController& Gameplay() const { return *manager->gameplayController.Get(); }
    LevelController& Levels() const { return *Gameplay().levelController.Get(); }
    static engine::DebugOptions& Console() { return engine::DebugConsole::Options(); }

    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    std::vector<std::pair<GameState, GameState>> transitions;
    // The level number of each level built, in order.
    std::vector<int32_t> built;

private:
    static engine::EngineSettings Settings(bool development) {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        settings.device.developmentBuild = development;
        return settings;
    }

    void Attach() {
        // Without this exit the handlers would be added again each frame and every event recorded
        // several times.
        if (manager != nullptr) return;
        manager = engine::FindFirst<GameManager>();
        if (manager == nullptr) return;
        manager->OnGameStateChanged.Add(*manager, [this](GameState from, GameState to) { transitions.emplace_back(from, to); });
        LevelController* levels = manager->gameplayController->levelController.Get();
        // The number is read when the event fires, so each entry is the level current at that
        // moment.
        levels->LevelLoad.Add(*levels, [this, levels](LevelManager*) { built.push_back(levels->levelCount); });
    }

    // Declared last, so it is built after the log capture and destroyed before it and the records.
    engine::Engine engine_;
};

} // namespace DebugTests
