#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/ui/LoadingPanel.h"

#include <memory>
#include <stdexcept>

namespace GameBench {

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
