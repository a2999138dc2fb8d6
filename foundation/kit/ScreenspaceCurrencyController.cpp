/*
 * Passes burst requests on to the currency screen and ties this controller's icon handlers to that
 * screen's events. The handlers are added on the first frame and removed in the destroy hook,
 * while Play needs only the screen field and works without the subscription.
 */
#include "foundation/kit/ScreenspaceCurrencyController.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

namespace Orvane::Kit {

void ScreenspaceCurrencyController::Play(int amount, engine::Sprite* sprite, engine::Vector3 uiScreenPosition,
                                         engine::Vector3 uiScreenEndPosition) {
    if (screenspaceCurrencyScreen == nullptr) {
        throw engine::ReferenceError(Describe() + " has no screenspaceCurrencyScreen");
    }
    (void)screenspaceCurrencyScreen->Play(amount, sprite, uiScreenPosition, uiScreenEndPosition);
}

void ScreenspaceCurrencyController::OnFirstFrame() {
    ScreenspaceCurrencyScreen* screen = screenspaceCurrencyScreen.Get();
    if (screen == nullptr) {
        throw engine::ReferenceError(Describe() + " has no screenspaceCurrencyScreen");
    }
    screen->Spawn.Add(this, &ScreenspaceCurrencyController::OnIconSpawned);
    screen->Remove.Add(this, &ScreenspaceCurrencyController::OnIconRemoved);
    // Remembered only after both handlers are added, so the clean-up removes them from this screen
    // even if the field points elsewhere by then.
    subscribed_ = screenspaceCurrencyScreen;
}

void ScreenspaceCurrencyController::OnDestroySpecific() {
    // Null when the first frame never subscribed or the screen was destroyed first; there is then
    // nothing to remove.
    if (ScreenspaceCurrencyScreen* screen = subscribed_.Get()) {
        screen->Spawn.Remove(this, &ScreenspaceCurrencyController::OnIconSpawned);
        screen->Remove.Remove(this, &ScreenspaceCurrencyController::OnIconRemoved);
    }
    subscribed_ = nullptr;
    SingletonMB<ScreenspaceCurrencyController>::OnDestroySpecific();
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::ScreenspaceCurrencyController, "Orvane.Kit.ScreenspaceCurrencyController",
            engine::Component, FIELD(screenspaceCurrencyScreen));
