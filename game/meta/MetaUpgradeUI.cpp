/*
 * Builds and looks after the buttons laid over one map's incomplete buildings. InitUI spawns them
 * from the template under this panel and ties each to its building, and showing the panel then
 * shows them. The list holds references, so an entry whose button is gone reads as null, and the
 * code here skips or drops such entries.
 */
#include "game/meta/MetaUpgradeUI.h"

#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeButton.h"

#include "engine/render/Camera.h"
#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <algorithm>
#include <string>

ENGINE_TYPE(MetaUpgrade::UI::MetaUpgradeUI, "MetaUpgrade.UI.MetaUpgradeUI", UIPanel, FIELD(uiCamera),
            FIELD(buttonTemplate));

namespace MetaUpgrade::UI {

void MetaUpgradeUI::InitUI(Map& map) {
    // The old buttons go first, so a call for another map leaves none of them behind.
    for (const engine::Ref<MetaUpgradeButton>& button : buttons_)
        if (button != nullptr) button->Owner().Destroy();
    buttons_.clear();
    for (Building& building : map.buildings) {
        if (building.IsComplete()) continue;
        if (buttonTemplate == nullptr) throw engine::ReferenceError("MetaUpgradeUI: no buttonTemplate");
        engine::Object& copy = engine::Spawn(buttonTemplate->Root(), &Owner());
        MetaUpgradeButton* button = copy.GetComponent<MetaUpgradeButton>();
        if (button == nullptr) {
            copy.Destroy();
            throw engine::ContentError("MetaUpgradeUI: the button template " + buttonTemplate.Path() +
                                       " has no MetaUpgradeButton");
        }
        if (map.isByReference) {
            if (building.line == nullptr)
                throw engine::ReferenceError("MetaUpgradeUI: building " + std::to_string(building.ID) +
                                             " has no line");
            copy.SetLocalPosition(Owner().InverseTransformPoint(building.line->Position()));
        } else {
            if (building.buildings.empty() || building.buildings[0].buildingTemplate == nullptr)
                throw engine::ReferenceError("MetaUpgradeUI: building " + std::to_string(building.ID) +
                                             " has no first-level template");
            const engine::Vector3 plot = building.buildings[0].buildingTemplate->Root().LocalPosition();
            // The plot's z becomes the panel's y and its height is dropped: a plot at (4, 1, 7)
            // puts the button at (4, 7, 0).
            copy.SetLocalPosition({plot.x, plot.z, 0});
        }
        // The button keeps the building's address, so the map's buildings must not move in memory
        // while the button lives.
        button->building = &building;
        building.UIElement = button;
        buttons_.emplace_back(button);
    }
}

void MetaUpgradeUI::DestroyButton(MetaUpgradeButton* itemUIElement) {
    if (itemUIElement == nullptr) return;
    // The entry leaves the list before its object is destroyed, and null entries are swept out in
    // the same pass.
    std::erase_if(buttons_, [itemUIElement](const engine::Ref<MetaUpgradeButton>& button) {
        return button == nullptr || button.Get() == itemUIElement;
    });
    itemUIElement->Owner().Destroy();
}

void MetaUpgradeUI::ShowButtons() {
    for (MetaUpgradeButton* button : Buttons()) button->ShowButton();
}

void MetaUpgradeUI::HideButtons() {
    for (MetaUpgradeButton* button : Buttons()) button->HideButton();
}

void MetaUpgradeUI::OnShowPanel() {
    UIPanel::OnShowPanel();
    ShowButtons();
}

// Returns a fresh list, so a callee that adds or removes entries in buttons_ does not upset a loop
// over the result.
std::vector<MetaUpgradeButton*> MetaUpgradeUI::Buttons() const {
    std::vector<MetaUpgradeButton*> live;
    for (const engine::Ref<MetaUpgradeButton>& button : buttons_)
        if (button != nullptr) live.push_back(button.Get());
    return live;
}

} // namespace MetaUpgrade::UI
