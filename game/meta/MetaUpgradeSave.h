#pragma once

#include "engine/core/Vector2Int.h"

#include <vector>

// The city map's bought levels, a save class kept under the key "MetaUpgradeSave" (see
// foundation/utilities/SaveManager.h). Element i of a list is building i of that side's current
// map: x its ID (for information only), y its level. The map system saves after every change.
class MetaUpgradeSave {
public:
    static inline std::vector<engine::Vector2Int> UpgradeSaveAngel;
    static inline std::vector<engine::Vector2Int> UpgradeSaveDevil;
};
