#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// What the state machine asks of the city-building reminder, a retention feature the game never
// includes. The feature's controller derives from this hook and is registered with it as its
// base, so the game finds it by searching for the hook.
class PopupReminderCityBuildingHook : public engine::Component {
public:
    // Every main-menu entry, with the zero-based level number.
    virtual void OnEnterMainMenu(int32_t levelIndex) = 0;

    // The scene's one implementation, or nullptr when the loaded scenes hold no active one.
    // Cached as a weak handle; with several, warns as the kit's singletons do and takes the first.
    static PopupReminderCityBuildingHook* Instance();
};
