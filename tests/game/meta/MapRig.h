#pragma once

// Maps and side panels built in code for the city map's tests.

#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeUI.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MetaTests {

// A side panel with its canvas group and the fixtures' button template.
inline MetaUpgrade::UI::MetaUpgradeUI& MakePanel(const std::string& name) {
    engine::Object& object = engine::Object::Create(name);
    object.AddComponent<engine::CanvasGroup>();
    auto& panel = object.AddComponent<MetaUpgrade::UI::MetaUpgradeUI>();
    panel.buttonTemplate = engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>("Meta/UpgradeButton"),
                                                           "Meta/UpgradeButton");
    return panel;
}

// A building with one level per price and nothing in the world.
inline MetaUpgrade::Building MakeBuilding(int32_t id, const std::vector<int32_t>& prices) {
    MetaUpgrade::Building building;
    building.ID = id;
    for (int32_t price : prices) {
        MetaUpgrade::BuildingData level;
        level.buyAmount = price;
        building.buildings.push_back(level);
    }
    return building;
}

// A reference-mode map: one building per price list, one part per level.
inline MetaUpgrade::Map MakeMap(const std::string& name, bool isAngel, const std::vector<std::vector<int32_t>>& prices) {
    MetaUpgrade::Map map;
    map.isAngel = isAngel;
    map.isByReference = true;
    engine::Object& container = engine::Object::Create(name);
    container.SetActive(false);
    map.container = &container;
    map.cameraPosition = &engine::Object::Create(name + "Camera", &container);
    int32_t id = 1;
    for (const std::vector<int32_t>& levels : prices) {
        MetaUpgrade::Building building;
        building.ID = id;
        building.line = &engine::Object::Create(name + "Plot" + std::to_string(id), &container);
        for (size_t i = 0; i < levels.size(); ++i) {
            MetaUpgrade::BuildingData level;
            level.buyAmount = levels[i];
            level.buildingReference =
                &engine::Object::Create(name + "Part" + std::to_string(id) + "_" + std::to_string(i), &container);
            building.buildings.push_back(level);
        }
        map.buildings.push_back(building);
        ++id;
    }
    return map;
}

} // namespace MetaTests
