#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/promise/Promise.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace MetaUpgrade {

namespace UI {
class MetaUpgradeButton;
}
class Map;

// One level of a building, in level order.
struct BuildingData {
    // Spawned for this level on a map in template mode.
    engine::Asset<engine::Template> buildingTemplate;
    // The pre-placed part switched on from this level on, on a map in reference mode.
    engine::Ref<engine::Object> buildingReference;
    // Base price; the map's multiplier applies.
    int32_t buyAmount = 0;
};

// A building of a map: an ordered list of levels bought one after the other.
class Building {
public:
    Building() = default;

    // Levels bought; the next purchase buys level index Level.
    int32_t Level = 0;
    // The highest level index already shown in the world; -1 when none.
    int32_t ActivatedLevel = -1;
    // Copied from the map at initialisation.
    bool IsReferenced = false;

    // Written into the save for information.
    int32_t ID = 0;
    std::vector<BuildingData> buildings;
    // The empty plot shown while nothing is built; anchors the button and the close-up.
    engine::Ref<engine::Object> line;
    // The copy of the current level's template (template mode).
    engine::Ref<engine::Object> activeSpawnedBuilding;
    engine::Ref<UI::MetaUpgradeButton> UIElement;
    // The count of levels, set at initialisation.
    int32_t maxLevel = 0;
    // Set by the map's Initialize; points into the map system's lists, which never resize.
    Map* map = nullptr;

    Map* GetMap() const { return map; }
    bool IsComplete() const { return Level >= maxLevel; }
    // What shows the current level: the spawned copy, or the part of level index Level (none
    // once the building is complete).
    engine::Ref<engine::Object> ActiveBuilding() const;

    // The price of level index `levelIndex` with the map's multiplier; throws for an index
    // outside the levels or a building not yet initialised.
    int32_t PriceAt(int32_t levelIndex) const;
    // The price of the next level; none once complete.
    std::optional<int32_t> NextPrice() const;
};

// One map of a side: a set of buildings under one container.
class Map {
public:
    Map() = default;

    bool isAngel = false;
    bool isByReference = false;
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> cameraPosition;
    engine::Vector3 upgradeCameraOffset;
    engine::Vector3 upgradeCameraRotation;
    // Fixed order: it is the save order.
    std::vector<Building> buildings;
    engine::Ref<engine::Object> confetti;
    int32_t priceMultiplier = 1;

    bool IsAngel() const { return isAngel; }
    bool IsByReference() const { return isByReference; }
    const engine::Ref<engine::Object>& Container() const { return container; }
    const engine::Ref<engine::Object>& CameraPosition() const { return cameraPosition; }
    engine::Vector3 UpgradeCameraOffset() const { return upgradeCameraOffset; }
    engine::Vector3 UpgradeCameraRotation() const { return upgradeCameraRotation; }
    std::vector<Building>& Buildings() { return buildings; }
    const std::vector<Building>& Buildings() const { return buildings; }
    int32_t PriceMultiplier() const { return priceMultiplier; }

    // Links every building to this map and takes its level count and mode; in reference mode
    // every pre-placed part goes off. Levels bought are left alone.
    void Initialize();
    // Shows or hides the whole map.
    void SetEnabled(bool isEnabled);
    // Plays the confetti systems one after another in world z order, each with a haptic, 0.025 s
    // of game time apart, on a sequence of `host`; resolves after the last. Resolved at once
    // without confetti.
    engine::Promise<> PlayConfetti(engine::Component& host);
    // Every building complete (a map without buildings is).
    bool IsComplete() const;
};

// buyAmount x multiplier, worked out in 64 bits and clamped to the 32-bit range (logged when
// clamped), so a large content value cannot wrap to a negative price.
int32_t PriceOf(int32_t buyAmount, int32_t priceMultiplier);

// Restores a side's current map from its save list: building i takes element i's level
// (clamped to [0, maxLevel], logged), and buildings past the list's end append (ID, 0).
// Elements past the buildings stay. The map must be initialised.
void RestoreLevels(std::vector<engine::Vector2Int>& saveList, Map& map);

} // namespace MetaUpgrade
