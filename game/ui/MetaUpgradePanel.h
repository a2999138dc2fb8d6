#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

class CurrencyPanel;

namespace UI::Panels {

// The city-building map's panel: the currency panel comes and goes with it. Not one of the
// panel manager's panels; the scene wires it.
class MetaUpgradePanel : public UIPanel {
public:
    engine::Ref<CurrencyPanel> currencyPanel;

    void OnShowPanel() override;
    void OnHidePanel() override;
};

} // namespace UI::Panels
