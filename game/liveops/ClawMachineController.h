#pragma once

#include "foundation/kit/SingletonMB.h"
#include "game/liveops/PickupCandidates.h"

#include <cstdint>
#include <vector>

class CollectibleObject;

namespace Orvane::Optimisation::Claw_Machine::Scripts {

// The claw machine's controller. So far only the menu hooks, which count their calls.
class ClawMachineController : public Orvane::Kit::SingletonMB<ClawMachineController> {
public:
    void OnOpenMainMenu();
    void OnHideMainMenu();

    int32_t MenuOpens() const { return menuOpens_; }
    int32_t MenuHides() const { return menuHides_; }

    // A ticket picked up on the track; the pickup consumes itself afterwards.
    void OnCollectTicket(CollectibleObject* ticket);
    int32_t TicketsCollected() const { return ticketsCollected_; }
    // The level-choice hook's ticket placement. So far it records the request and leaves the
    // candidates as they are.
    void SpawnTicket(bool isGood, LiveOps::PickupCandidates& collectibleObjects);
    const std::vector<LiveOps::PickupSpawnCall>& TicketRequests() const { return ticketRequests_; }

private:
    int32_t menuOpens_ = 0;
    int32_t menuHides_ = 0;
    int32_t ticketsCollected_ = 0;
    std::vector<LiveOps::PickupSpawnCall> ticketRequests_;
};

} // namespace Orvane::Optimisation::Claw_Machine::Scripts
