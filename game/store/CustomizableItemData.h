#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Sprite;
}
class StoreItem;

// One item of the store (a character, a pet pair, a pickup set...), as a config asset:
//     {"type": "PetItemData", "fields": {"id": "pet_cat", "isDefault": true, ...}}
// The asset is shared for the life of the process, so IsUnlocked and the grid cell are
// run-time state kept on it by the store; only StoreSave is persistent.
class CustomizableItemData : public engine::ConfigAsset {
public:
    // Unique over the whole store: the key kept in StoreSave.
    std::string id;
    // Unlocked from the start.
    bool isDefault = false;
    // Shown with a coming-soon look and never unlocked by the game.
    bool isComingSoon = false;
    engine::Asset<engine::Sprite> storeVisual;
    // Fill and background of the progression bar's picture.
    engine::Asset<engine::Sprite> progressVisual;
    engine::Asset<engine::Sprite> progressVisualBG;
    // A display object; nothing reads it.
    engine::Asset<engine::Template> storeObject;

    // Set by the store for default and saved items; never set back to false.
    bool IsUnlocked = false;

    // The grid cell showing the item, once the store panel has built its pages; null before
    // that (and after the cell is destroyed).
    StoreItem* storeItem() const;
    void SetStoreItem(StoreItem* cell);

private:
    engine::Ref<engine::Component> storeItem_;
};
