#pragma once

#include "engine/content/Asset.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreGroupType.h"

#include <cstdint>
#include <vector>

// One group of a store page, in content an object of its fields:
//     {"groupType": "Coin", "unlockPrice": 1000, "itemData": ["Store/Characters/Ninja", null]}
// Empty slots (null) are allowed and skipped by the store.
struct StoreItemGroup {
    StoreGroupType groupType = StoreGroupType::Coin;
    // Coin price of one random unlock (Coin groups only).
    int32_t unlockPrice = 0;
    // A new group starts with six empty slots.
    std::vector<engine::Asset<CustomizableItemData>> itemData = std::vector<engine::Asset<CustomizableItemData>>(6);

    bool IsCoinGroup() const { return groupType == StoreGroupType::Coin; }
};
