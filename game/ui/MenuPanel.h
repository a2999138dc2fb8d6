#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

class EnvironmentUI;

// The panel of the Menu state. So far what the panel manager listens to and the environment
// strip; its buttons and meta buttons come with the menu's own work.
class MenuPanel : public UIPanel {
public:
    // The store button was tapped.
    static inline engine::Event<> OnStorePageOpen;
    // The menu's boost video was watched: the next level starts with the booster wing.
    static inline engine::Event<> OnBoostRewarded;

    // The progress strip towards the next environment, refreshed at every show.
    engine::Ref<EnvironmentUI> environmentUI;

    void OnShowPanel() override;
};
