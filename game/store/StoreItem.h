#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Button;
} // namespace engine
class CustomizableItemData;
class StorePageItem;

// One cell of a store group's grid, showing one item: locked, unlocked, coming-soon and
// selected looks and the roulette highlight. The store panel and the store manager decide what
// is unlocked and selected; the cell only shows it and reports taps and unlocks upwards.
class StoreItem : public engine::Component {
public:
    engine::Ref<engine::Object> pickImage;      // selected mark
    engine::Ref<engine::Object> searchingImage; // roulette highlight
    engine::Ref<engine::Image> emptyItemImage;  // locked look
    engine::Ref<engine::Image> comingSoonImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Button> itemButton;

    // A tap on an unlocked cell.
    engine::Event<StoreItem*> OnItemClicked;
    // The cell was marked unlocked by a purchase (not by the progression).
    engine::Event<StoreItem*> OnItemUnlocked;

    CustomizableItemData* CustomizableData() const { return data_; }
    bool IsUnlocked() const { return isUnlocked_; }
    bool ComingSoon() const { return comingSoon_; }

    // The owning group; null for a cell built outside a group.
    ::StorePageItem* StorePageItem() const;

    // Shows `data` and becomes its cell (data.storeItem()). A default item is unlocked here.
    void Initialize(CustomizableItemData* data, ::StorePageItem* storePageItem = nullptr);
    // Shows the locked or the unlocked look. Unlocking raises OnItemUnlocked unless the
    // progression did it (the store manager has saved that unlock already), also when the
    // cell was unlocked before.
    void SetLockStatus(bool isUnlocked, bool isProgressItem);
    void SetComingSoon();
    void ItemSelect(bool isSelected);
    void SetRandomColor();
    void SetUnselectColor();

    void OnCreate() override;
    void OnDestroy() override;
    // Bound to the cell's button: only an unlocked cell reports the tap.
    void OnClickedItem();

private:
    CustomizableItemData* data_ = nullptr; // config assets live as long as the engine
    bool isUnlocked_ = false;
    bool comingSoon_ = false;
    engine::Ref<::StorePageItem> storePageItem_;
};
