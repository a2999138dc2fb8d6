#include "game/ui/MenuPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/ui/EnvironmentUI.h"

ENGINE_TYPE(MenuPanel, "MenuPanel", UIPanel, FIELD(environmentUI));

void MenuPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (EnvironmentUI* strip = environmentUI.Get()) strip->UpdateUI();
    else engine::Log::Warning("{}: no environment strip to refresh", Describe());
}
