/*
 * Passes each show and hide on to the currency panel after the base class has handled it, keeping
 * the two in step.
 */
#include "game/ui/MetaUpgradePanel.h"

#include "engine/core/Registration.h"
#include "game/ui/CurrencyPanel.h"

namespace UI::Panels {

void MetaUpgradePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    currencyPanel->ShowPanel();
}

void MetaUpgradePanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    currencyPanel->HidePanel();
}

} // namespace UI::Panels

ENGINE_TYPE(UI::Panels::MetaUpgradePanel, "UI.Panels.MetaUpgradePanel", UIPanel, FIELD(currencyPanel));
