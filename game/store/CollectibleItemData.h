#pragma once

#include "game/store/CustomizableItemData.h"

#include <vector>

// A pickup set: the angel (good) and devil (bad) pickups the stages place on the track instead
// of their Book placeholders. Each entry is a template whose root carries a CollectibleObject;
// a stage draws index 0 or 1, so a usable set holds at least two pickups per side.
class CollectibleItemData : public CustomizableItemData {
public:
    std::vector<engine::Asset<engine::Template>> goodItems;
    std::vector<engine::Asset<engine::Template>> badItems;

    const std::vector<engine::Asset<engine::Template>>& GoodItems() const { return goodItems; }
    const std::vector<engine::Asset<engine::Template>>& BadItems() const { return badItems; }
};
