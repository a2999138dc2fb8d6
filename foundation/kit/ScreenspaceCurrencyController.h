#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "foundation/kit/ScreenspaceCurrencyScreen.h"
#include "foundation/kit/SingletonMB.h"

namespace engine {
class Sprite;
}

namespace Orvane::Kit {

// The scene's way to the currency burst overlay: ScreenspaceCurrencyController::Instance()->
// Play(...) fires a burst and forgets it. It listens to its screen's icon events from its
// first frame until it is destroyed.
class ScreenspaceCurrencyController : public SingletonMB<ScreenspaceCurrencyController> {
public:
    // Forwards to the screen and drops the promise; ReferenceError without a screen.
    void Play(int amount, engine::Sprite* sprite, engine::Vector3 uiScreenPosition,
              engine::Vector3 uiScreenEndPosition);

    void OnFirstFrame() override;

    // Hooks for feedback on each icon (a sound, a haptic pulse); nothing is attached yet.
    void OnIconSpawned() {}
    void OnIconRemoved() {}

    engine::Ref<ScreenspaceCurrencyScreen> screenspaceCurrencyScreen;

protected:
    void OnDestroySpecific() override;

private:
    // The screen subscribed to, which may differ from the field if the field is reassigned.
    engine::Ref<ScreenspaceCurrencyScreen> subscribed_;
};

} // namespace Orvane::Kit
