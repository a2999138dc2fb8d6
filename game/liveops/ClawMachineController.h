#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>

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

private:
    int32_t menuOpens_ = 0;
    int32_t menuHides_ = 0;
    int32_t ticketsCollected_ = 0;
};

} // namespace Orvane::Optimisation::Claw_Machine::Scripts
