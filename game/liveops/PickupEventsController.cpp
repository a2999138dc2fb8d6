/*
 * Counts the main menu's enter and exit calls and answers each at once through its optional
 * callback, keeping no other state.
 */
#include "game/liveops/PickupEventsController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimization::PickupEvents::Controller {

// The count rises first, so a callback that reads it sees this entry included.
void PickupEventsController::OnEnterMainMenu(std::function<void()> onComplete) {
    ++menuEnters_;
    if (onComplete) onComplete();
}

void PickupEventsController::OnExitMainMenu(std::function<void()> onComplete) {
    ++menuExits_;
    if (onComplete) onComplete();
}

} // namespace Orvane::Optimization::PickupEvents::Controller

ENGINE_TYPE(Orvane::Optimization::PickupEvents::Controller::PickupEventsController,
            "Orvane.Optimization.PickupEvents.Controller.PickupEventsController", engine::Component, FIELD(isEnabled), FIELD(eventActive));
