#pragma once

#include "game/ui/UIPanel.h"

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Camera;
}

namespace MetaUpgrade {
class Map;
}

namespace MetaUpgrade::UI {

class MetaUpgradeButton;

// One side's panel of building buttons, one button over each building of the side's current
// map that is not complete.
class MetaUpgradeUI : public ::UIPanel {
public:
    // Nothing reads it; the scene sets it.
    engine::Ref<engine::Camera> uiCamera;
    // A template whose root carries MetaUpgradeButton.
    engine::Asset<engine::Template> buttonTemplate;

    // Replaces every button with one per incomplete building of `map`, placed over its plot:
    // the plot's position in the panel's space (reference mode), or the first level's
    // template's local (x, z) as (x, z, 0) (template mode).
    void InitUI(Map& map);
    void DestroyButton(MetaUpgradeButton* itemUIElement);
    void ShowButtons();
    void HideButtons();

    void OnShowPanel() override;

    // The live buttons, in building order.
    std::vector<MetaUpgradeButton*> Buttons() const;

private:
    std::vector<engine::Ref<MetaUpgradeButton>> buttons_;
};

} // namespace MetaUpgrade::UI
