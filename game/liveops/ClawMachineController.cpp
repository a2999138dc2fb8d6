/*
 * Counts the menu and ticket hooks and logs ticket placements in call order; nothing here resets
 * them.
 */
#include "game/liveops/ClawMachineController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Claw_Machine::Scripts {

void ClawMachineController::OnOpenMainMenu() { ++menuOpens_; }

void ClawMachineController::OnHideMainMenu() { ++menuHides_; }

// The ticket is never read, so a null one counts too.
void ClawMachineController::OnCollectTicket(CollectibleObject* /*ticket*/) { ++ticketsCollected_; }

// Adds one entry per call, so the list grows with repeated requests.
void ClawMachineController::SpawnTicket(bool isGood, LiveOps::PickupCandidates& collectibleObjects) {
    ticketRequests_.push_back({isGood, collectibleObjects});
}

} // namespace Orvane::Optimisation::Claw_Machine::Scripts

ENGINE_TYPE(Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController,
            "Orvane.Optimisation.Claw_Machine.Scripts.ClawMachineController", engine::Component);
