#pragma once

#include "engine/core/Event.h"
#include "game/ui/UIPanel.h"

// The panel of the Menu state. So far only what the panel manager listens to; its buttons,
// environment bar and meta buttons come with the menu's own work.
class MenuPanel : public UIPanel {
public:
    // The store button was tapped.
    static inline engine::Event<> OnStorePageOpen;
    // The menu's boost video was watched to the end.
    static inline engine::Event<> OnBoostRewarded;
};
