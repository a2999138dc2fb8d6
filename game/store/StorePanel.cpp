#include "game/store/StorePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreManager.h"

#include <string>

StorePanel::~StorePanel() {
    if (instance == this) instance = nullptr;
}

void StorePanel::OnCreate() {
    instance = this;
    Subscribe(Manager());
}

void StorePanel::OnDestroy() {
    if (StoreManager* manager = rewardedSource_.Get()) manager->OnRewardedUnlocked.Remove(this, &StorePanel::PurchaseRequested);
    if (StoreManager* manager = progressSource_.Get()) manager->OnProgressItemUnlocked.Remove(this, &StorePanel::ProgressUnlocked);
    rewardedSource_ = nullptr;
    progressSource_ = nullptr;
    if (instance == this) instance = nullptr;
}

StoreManager* StorePanel::Manager() const {
    if (StoreManager* manager = storeManager.Get()) return manager;
    return StoreManager::instance;
}

// The wheel's unlocks are taken from creation on, so they reach the store even before the
// pages are built (they are dropped with a warning while no cell exists).
void StorePanel::Subscribe(StoreManager* manager) {
    if (manager == nullptr || rewardedSource_ == manager) return;
    if (StoreManager* previous = rewardedSource_.Get()) previous->OnRewardedUnlocked.Remove(this, &StorePanel::PurchaseRequested);
    manager->OnRewardedUnlocked.Add(this, &StorePanel::PurchaseRequested);
    rewardedSource_ = manager;
}

void StorePanel::OnInitialize() {
    UIPanel::OnInitialize();
    isStoreAB_ = true;
}

void StorePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    isOpen = true;
}

void StorePanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    isOpen = false;
}

void StorePanel::OnClickedCloseButton() {
    OnStorePageClose.Raise();
    HidePanel();
}

void StorePanel::ClearCells() {
    for (size_t i = cells_.size(); i-- > 0;) {
        if (StoreItem* cell = cells_[i].Get()) cell->Owner().Destroy();
    }
    cells_.clear();
    cellPages_.clear();
}

void StorePanel::PostInitialize() {
    StoreManager* manager = Manager();
    if (manager == nullptr) {
        engine::Log::Error("StorePanel: there is no StoreManager to show");
        return;
    }
    Subscribe(manager);
    ClearCells();

    const std::vector<StoreManager::StorePageInfo>& pages = manager->StorePageInfos();
    for (size_t p = 0; p < pages.size(); ++p) {
        const StorePage* page = pages[p].storePage.Get();
        if (page == nullptr) continue;
        for (const StoreItemGroup& group : page->storeItemGroups) {
            for (const engine::Asset<CustomizableItemData>& data : group.itemData) {
                if (data == nullptr) continue;
                engine::Object& object = engine::Object::Create("StoreItem " + data->id, &Owner());
                StoreItem& cell = object.AddComponent<StoreItem>();
                // A cell marked unlocked by a purchase records the unlock in the store.
                cell.OnItemUnlocked.Add(*this, [this](StoreItem* unlocked) {
                    if (StoreManager* store = Manager()) store->UnlockStoreItem(unlocked->CustomizableData());
                });
                cell.OnItemClicked.Add(this, &StorePanel::PurchaseRequested);
                cells_.emplace_back(&cell);
                cellPages_.push_back(page);
                cell.Initialize(data.Get());
            }
        }
    }

    if (progressSource_ != manager) {
        if (StoreManager* previous = progressSource_.Get()) previous->OnProgressItemUnlocked.Remove(this, &StorePanel::ProgressUnlocked);
        manager->OnProgressItemUnlocked.Add(this, &StorePanel::ProgressUnlocked);
        progressSource_ = manager;
    }

    // The saved selection: OnUseItem once per page that has one, in page order.
    for (size_t p = 0; p < pages.size(); ++p) {
        const StorePage* page = pages[p].storePage.Get();
        if (page == nullptr) continue;
        const std::string selected = page->SelectedItemId;
        if (selected.empty()) continue;
        for (const StoreItemGroup& group : page->storeItemGroups) {
            for (const engine::Asset<CustomizableItemData>& data : group.itemData) {
                if (data != nullptr && data->id == selected) UseItem(data->storeItem());
            }
        }
    }
}

void StorePanel::UseItem(StoreItem* item) {
    StoreManager* manager = Manager();
    CustomizableItemData* data = item != nullptr ? item->CustomizableData() : nullptr;
    if (manager == nullptr || data == nullptr) {
        engine::Log::Warning("StorePanel: UseItem without a store or an item");
        return;
    }
    const StorePage* itemPage = nullptr;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == item) itemPage = cellPages_[i];
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (StoreItem* cell = cells_[i].Get(); cell != nullptr && cellPages_[i] == itemPage) cell->ItemSelect(false);
    }
    const std::string& typeName = data->Type().FullName();
    for (const StoreManager::StorePageInfo& info : manager->StorePageInfos()) {
        if (info.storeItemType != typeName) continue;
        if (StorePage* page = info.storePage.Get()) page->SelectedItemId = data->id;
    }
    item->ItemSelect(true);
    manager->SaveStore();
    OnUseItem.Raise(data);
}

void StorePanel::PurchaseRequested(StoreItem* item) {
    StoreManager* manager = Manager();
    if (item == nullptr || manager == nullptr) {
        engine::Log::Warning("StorePanel: an unlock arrived before the store pages were built; it is dropped");
        return;
    }
    item->SetLockStatus(true, false); // reaches UnlockStoreItem through the cell's unlock event
    UseItem(item);
    manager->SaveStore();
}

void StorePanel::ProgressUnlocked(StoreItem* item) {
    StoreManager* manager = Manager();
    if (item == nullptr || manager == nullptr) {
        engine::Log::Warning("StorePanel: a progression unlock arrived before the store pages were built");
        return;
    }
    item->SetLockStatus(true, true);
    UseItem(item);
    manager->SaveStore();
}

ENGINE_TYPE(StorePanel, "StorePanel", UIPanel, FIELD(storeManager), METHOD(OnClickedCloseButton));
