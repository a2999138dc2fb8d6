/*
 * Links a grid cell and its store item both ways and switches the cell's image objects to match
 * its state. Initialize makes the link, OnDestroy undoes it; lock and selection calls come from
 * outside, while taps and unlocks leave as events carrying the cell.
 */
#include "game/store/StoreItem.h"

#include "engine/core/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StorePageItem.h"

namespace {

void ShowObject(const engine::Ref<engine::Image>& image, bool show) {
    if (engine::Image* found = image.Get()) found->Owner().SetActive(show);
}

} // namespace

::StorePageItem* StoreItem::StorePageItem() const { return storePageItem_.Get(); }

void StoreItem::OnCreate() {
    if (engine::Button* button = itemButton.Get()) button->onClick.Add(this, &StoreItem::OnClickedItem);
}

void StoreItem::OnDestroy() {
    // Another cell may have taken the item over since; its link must stay.
    if (data_ != nullptr && data_->storeItem() == this) data_->SetStoreItem(nullptr);
}

void StoreItem::OnClickedItem() {
    if (isUnlocked_) OnItemClicked.Raise(this);
}

void StoreItem::Initialize(CustomizableItemData* data, ::StorePageItem* storePageItem) {
    data_ = data;
    storePageItem_ = engine::Ref<::StorePageItem>(storePageItem);
    if (data == nullptr) return;
    data->SetStoreItem(this);
    if (engine::Image* image = itemImage.Get()) image->SetSprite(data->storeVisual.Get());
    if (data->isDefault) data->IsUnlocked = true;
    // Raises OnItemUnlocked even for an item unlocked long ago, so listeners attached before
    // Initialize hear it. A locked item keeps the look the cell was built with.
    if (data->IsUnlocked) SetLockStatus(true, false);
    if (data->isComingSoon) SetComingSoon();
}

void StoreItem::SetLockStatus(bool isUnlocked, bool isProgressItem) {
    ShowObject(emptyItemImage, !isUnlocked);
    ShowObject(itemImage, isUnlocked);
    // Set before the event, so a listener that asks IsUnlocked() sees the new state.
    isUnlocked_ = isUnlocked;
    if (isUnlocked && !isProgressItem) OnItemUnlocked.Raise(this);
}

void StoreItem::SetComingSoon() {
    ShowObject(emptyItemImage, false);
    ShowObject(comingSoonImage, true);
    comingSoon_ = true;
}

void StoreItem::ItemSelect(bool isSelected) {
    if (engine::Object* mark = pickImage.Get()) mark->SetActive(isSelected);
}

void StoreItem::SetRandomColor() {
    if (engine::Object* highlight = searchingImage.Get()) highlight->SetActive(true);
}

void StoreItem::SetUnselectColor() {
    if (engine::Object* highlight = searchingImage.Get()) highlight->SetActive(false);
}

ENGINE_TYPE(StoreItem, "StoreItem", engine::Component, FIELD(pickImage), FIELD(searchingImage), FIELD(emptyItemImage),
            FIELD(comingSoonImage), FIELD(itemImage), FIELD(itemButton), METHOD(OnClickedItem));
