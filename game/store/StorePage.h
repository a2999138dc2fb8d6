#pragma once

#include "engine/content/ConfigAsset.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StoreTabData.h"

#include <string>
#include <vector>

// One store page (characters, pets, pickup sets...), as a config asset "StorePage".
class StorePage : public engine::ConfigAsset {
public:
    StoreTabData storeTabData;
    std::vector<StoreItemGroup> storeItemGroups;

    // The page's selected item id, written by the store at run time ("" when none).
    std::string SelectedItemId;

    // The first item, in group and item order, whose id is SelectedItemId; null when nothing
    // is selected or no item matches.
    CustomizableItemData* GetSelectedCustomizableData() const;
};
