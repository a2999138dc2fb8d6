#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <functional>

namespace Orvane::Optimization::PickupEvents::Controller {

// The pickup events' controller. So far: the switch the state machine sets at start-up and the
// menu hooks, which count their calls and call their callback at once when given one.
class PickupEventsController : public Orvane::Kit::SingletonMB<PickupEventsController> {
public:
    // Set from the PickupEvents flag when loading ends.
    bool isEnabled = false;
    // Until the event schedule exists, whether an event runs is what the scene or a test sets.
    bool eventActive = false;
    bool IsEventActive() const { return eventActive; }

    void OnEnterMainMenu(std::function<void()> onComplete = {});
    void OnExitMainMenu(std::function<void()> onComplete = {});

    int32_t MenuEnters() const { return menuEnters_; }
    int32_t MenuExits() const { return menuExits_; }

private:
    int32_t menuEnters_ = 0;
    int32_t menuExits_ = 0;
};

} // namespace Orvane::Optimization::PickupEvents::Controller
