#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>

namespace Orvane::Optimisation::Claw_Machine::Scripts {

// The claw machine's controller. So far only the menu hooks, which count their calls.
class ClawMachineController : public Orvane::Kit::SingletonMB<ClawMachineController> {
public:
    void OnOpenMainMenu();
    void OnHideMainMenu();

    int32_t MenuOpens() const { return menuOpens_; }
    int32_t MenuHides() const { return menuHides_; }

private:
    int32_t menuOpens_ = 0;
    int32_t menuHides_ = 0;
};

} // namespace Orvane::Optimisation::Claw_Machine::Scripts
