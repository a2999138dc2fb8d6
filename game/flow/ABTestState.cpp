/*
 * Holds the cohort state and applies a change in a fixed order: store, announce, end the run.
 */
#include "game/flow/ABTestState.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"

namespace {

// Fails the run in progress and finishes it fully, as a player's lost run would end.
void EndCurrentRun() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        engine::Log::Warning("ABTestController: there is no game manager, so no run to end");
        return;
    }
    // A missing gameplay controller only skips the failing step; the manager still finishes the
    // run.
    if (GameplayController* gameplay = manager->gameplayController.Get())
        gameplay->FinishGameplay(false);
    else
        engine::Log::Warning("ABTestController: the game manager has no gameplay controller");
    manager->FullyFinishGameplay();
}

} // namespace

// Overrides any state that the scene gave the ABState field.
void ABTestController::OnFirstFrame() { ABState = ABTestState::Control; }

void ABTestController::UpdateABState(ABTestState value) {
    ABState = value;
    // The state is stored first, so listeners that read ABState see the new value, and they run
    // before the run ends.
    ABStateUpdated.Raise(value);
    EndCurrentRun();
}

// Resets silently: no event, and the run continues.
void ABTestController::GetCohort() { ABState = ABTestState::Control; }

ENGINE_ENUM(ABTestState, "ABTestState", Control);
ENGINE_TYPE(ABTestController, "ABTestController", engine::Component, FIELD(ABState));
