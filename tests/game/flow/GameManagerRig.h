#pragma once

// A small game scene built in code on the shipped content root: the hub, the frame-rate test,
// the older cohort holder, the gameplay and level controllers (no level definitions, so levels
// are chosen but not built), the game manager, and, when asked, the shipped UI template
// (Shell/UI) with its panel manager. A scripted services backend records every SDK call.
// Shared by the state-machine tests and the panel-manager tests.

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "foundation/utilities/DynamicSettings.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/ui/InGameAdSettings.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShellTests {

constexpr double kFrame = 0.25;

inline engine::EngineSettings ShippedContent() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings;
}

class ShellRig {
public:
    explicit ShellRig(int32_t storedLevel = 1) {
        engine::Time::SetFixedStep(static_cast<float>(kFrame));
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Prefs::SetInt("Level", storedLevel);
        hub = &engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
    }

    // A live feature's controller on its own object.
    template <typename T>
    T& AddFeature() {
        return engine::Object::Create(std::string(engine::TypeOf<T>().ShortName())).AddComponent<T>();
    }

    // The rest of the scene, in the game scene's order: controllers first, then the game
    // manager, then the UI. Flags and features are set before this so the first frames see them.
    void Build(bool withUi = true) {
        fps = &engine::Object::Create("DynamicSettings").AddComponent<Pellarin::Utilities::DynamicSettings>();
        cohort = &engine::Object::Create("ABTestController").AddComponent<ABTestController>();
        levels = &engine::Object::Create("LevelController").AddComponent<LevelController>();
        engine::Object& gameplayObject = engine::Object::Create("GameplayController");
        gameplayObject.SetActive(false);
        gameplay = &gameplayObject.AddComponent<GameplayController>();
        gameplay->levelController = levels;
        gameplayObject.SetActive(true);

        engine::Object& managerObject = engine::Object::Create("GameManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<GameManager>();
        manager->gameplayController = gameplay;
        manager->dynamicSettings = fps;
        manager->abTestController = cohort;
        manager->adSettings = engine::Asset<InGameAdSettings>(&ads, "Test/InGameAdSettings");
        managerObject.SetActive(true);
        manager->OnGameStateChanged.Add(
            [this](GameState previous, GameState next) { transitions.emplace_back(previous, next); });

        if (withUi) {
            const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/UI");
            if (shell == nullptr) throw engine::ContentError("Shell/UI is missing");
            ui = engine::Spawn(shell->Root()).GetComponent<UIManager>();
        }
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    // Frames until the state is reached (at most a minute of frames).
    bool StepUntil(GameState state) {
        for (int i = 0; i < 240 && manager->CurrentGameState() != state; ++i) engine.Step(kFrame);
        return manager->CurrentGameState() == state;
    }
    // With the UI: loading panel, then Menu. Without: the first frame, then the panel
    // manager's call done by hand.
    void ToMenu() {
        if (ui != nullptr) {
            StepUntil(GameState::Menu);
            return;
        }
        Steps(1);
        manager->InitializeAfterLoading();
    }
    void StartAndFinish(bool success) {
        manager->StartGameplay();
        gameplay->FinishGameplay(success);
    }

    std::vector<engine::ScriptedServicesCall> Calls(std::string_view method) const { return sdk->CallsOf(method); }

    // Levels are chosen but never built here: the level controller's "no level" errors stay
    // in the capture, where tests can read them.
    engine::LogCapture log;
    engine::Engine engine{ShippedContent()};
    engine::ScriptedServicesBackend* sdk = nullptr;
    InGameAdSettings ads;
    AbTesting::AbTestController* hub = nullptr;
    Pellarin::Utilities::DynamicSettings* fps = nullptr;
    ABTestController* cohort = nullptr;
    LevelController* levels = nullptr;
    GameplayController* gameplay = nullptr;
    GameManager* manager = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::pair<GameState, GameState>> transitions;
};

} // namespace ShellTests
