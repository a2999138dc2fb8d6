/*
 * Keeps the gate's collider at hand so that Touched can switch it off, and deactivates the whole
 * gate object when the player's bonus end event is raised.
 */
#include "game/level/BonusController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/level/BonusLevelController.h"
#include "game/player/PlayerController.h"

ENGINE_TYPE(Game::BonusController, "Game.BonusController", engine::Component, FIELD(bonusLevel));

namespace Game {

void BonusController::OnCreate() {
    collider_ = Owner().GetComponent<engine::Collider>();
    PlayerController::OnBonusEnd.Add(this, &BonusController::CloseDoor);
}

// OnBonusEnd is static and outlives the gate, so the handler added in OnCreate has to come off
// here.
void BonusController::OnDestroy() { PlayerController::OnBonusEnd.Remove(this, &BonusController::CloseDoor); }

void BonusController::Touched() {
    engine::Collider* collider = collider_.Get();
    if (collider == nullptr) {
        engine::Log::Error("{0} has no collider to switch off", Describe());
        return;
    }
    collider->SetEnabled(false);
}

void BonusController::CloseDoor(bool /*isAngel*/) { Owner().SetActive(false); }

} // namespace Game
