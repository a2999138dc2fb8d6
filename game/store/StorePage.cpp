/*
 * Looks up the page's selected item by comparing ids, and registers the page's tab and groups as
 * fields but not its run-time selection.
 */
#include "game/store/StorePage.h"

#include "engine/core/Registration.h"

CustomizableItemData* StorePage::GetSelectedCustomizableData() const {
    if (SelectedItemId.empty()) return nullptr;
    for (const StoreItemGroup& group : storeItemGroups) {
        for (const engine::Asset<CustomizableItemData>& item : group.itemData) {
            // A group may hold unset slots, so the null test must come before the id is read.
            if (item != nullptr && item->id == SelectedItemId) return item.Get();
        }
    }
    return nullptr;
}

ENGINE_TYPE(StorePage, "StorePage", engine::ConfigAsset, FIELD(storeTabData), FIELD(storeItemGroups));
