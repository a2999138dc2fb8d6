/*
 * Registers the fields common to store items and keeps the link to the grid cell; IsUnlocked and
 * that link are not registered.
 */
#include "game/store/CustomizableItemData.h"

#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "game/store/StoreItem.h"

StoreItem* CustomizableItemData::storeItem() const {
    // The cast holds because SetStoreItem, the only writer, takes a StoreItem.
    return static_cast<StoreItem*>(storeItem_.Get());
}

void CustomizableItemData::SetStoreItem(StoreItem* cell) {
    storeItem_ = engine::Ref<engine::Component>(cell);
}

ENGINE_TYPE(CustomizableItemData, "CustomizableItemData", engine::ConfigAsset, FIELD(id), FIELD(isDefault),
            FIELD(isComingSoon), FIELD(storeVisual), FIELD(progressVisual), FIELD(progressVisualBG), FIELD(storeObject));
