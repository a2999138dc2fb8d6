/*
 * Keeps the store's items in step with StoreSave. Changes are written to StoreSave first, then
 * saved, then LoadStore copies them back onto the shared items and pages and raises OnStoreLoaded.
 * SetList builds the progression queues once from the content, and GetProgressItem and
 * ProgressCompleted step through them. Unlocking inside LoadStore calls LoadStore again, so its
 * loops and those of ForEachItem must bear re-entry.
 */
#include "game/store/StoreManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "foundation/utilities/SaveManager.h"
#include "game/flow/AbTestController.h"
#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreSave.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A coming-soon item counts as not locked, which keeps it out of the wheel's draw, the progression
// and the unlock-all.
bool IsLocked(const CustomizableItemData& item) {
    return !item.IsUnlocked && !item.isComingSoon;
}

// Pages are matched by the type's full name, so a page's storeItemType must include the namespace
// part.
const std::string& CharacterTypeName() {
    return engine::TypeOf<Store::Scripts::CharacterItemData>().FullName();
}

const std::string& CollectibleTypeName() {
    return engine::TypeOf<CollectibleItemData>().FullName();
}

// Calls visit(item) for every item of every page of `pages` whose type is `storeItemType`
// (every page when it is null), in page, group and item order. Indexed loops: a visit may
// reload the store, which walks the same lists.
template <typename Visit>
void ForEachItem(const std::vector<StoreManager::StorePageInfo>& pages, const std::string_view* storeItemType,
                 Visit visit) {
    for (size_t p = 0; p < pages.size(); ++p) {
        if (storeItemType != nullptr && pages[p].storeItemType != *storeItemType) continue;
        const StorePage* page = pages[p].storePage.Get();
        if (page == nullptr) continue;
        for (size_t g = 0; g < page->storeItemGroups.size(); ++g) {
            for (size_t i = 0; i < page->storeItemGroups[g].itemData.size(); ++i) {
                if (CustomizableItemData* item = page->storeItemGroups[g].itemData[i].Get()) visit(*item);
            }
        }
    }
}

} // namespace

StoreManager::~StoreManager() {
    // Cleared only by the manager it points to, so a manager created later stays reachable when an
    // older one goes.
    if (instance == this) instance = nullptr;
}

void StoreManager::OnCreate() {
    instance = this;
}

void StoreManager::OnFirstFrame() {
    LoadStore();
    SetList();
    if (!listening_) {
        // The event is static and outlives this component, so OnDestroy has to remove the handler;
        // listening_ keeps the two calls paired.
        MenuPanel::OnStorePageOpen.Add(this, &StoreManager::Initialize);
        listening_ = true;
    }
}

void StoreManager::OnDestroy() {
    if (listening_) {
        MenuPanel::OnStorePageOpen.Remove(this, &StoreManager::Initialize);
        listening_ = false;
    }
    if (instance == this) instance = nullptr;
}

// Only this accessor switches to the other list; loading, selection, saving and the queues work on
// storePageInfos. Without an AbTestController the regular list is given.
const std::vector<StoreManager::StorePageInfo>& StoreManager::StorePageInfos() const {
    const AbTesting::AbTestController* abTest = AbTesting::AbTestController::Instance();
    if (abTest != nullptr && abTest->ChangePickupsInLevels()) return storePageInfoChangePickupsInLevels;
    return storePageInfos;
}

CustomizableItemData* StoreManager::GetSelectedItem(std::string_view storeItemType) const {
    for (const StorePageInfo& info : storePageInfos) {
        if (info.storeItemType != storeItemType) continue;
        const StorePage* page = info.storePage.Get();
        return page != nullptr ? page->GetSelectedCustomizableData() : nullptr;
    }
    return nullptr;
}

// Overwrites each page's SelectedItemId from the save, so a new selection is lost if a load runs
// before SaveStore. With two defaults not yet recorded, A and B, the load that meets A starts a
// second one, which meets B and starts a third; OnStoreLoaded is then raised three times,
// innermost first.
void StoreManager::LoadStore() {
    for (size_t p = 0; p < storePageInfos.size(); ++p) {
        StorePage* page = storePageInfos[p].storePage.Get();
        if (page == nullptr) continue;
        if (page->storeItemGroups.empty()) {
            page->SelectedItemId.clear();
            continue;
        }
        std::string lastUnlocked;
        bool hasSavedSelection = false;
        for (size_t g = 0; g < page->storeItemGroups.size(); ++g) {
            for (size_t i = 0; i < page->storeItemGroups[g].itemData.size(); ++i) {
                CustomizableItemData* item = page->storeItemGroups[g].itemData[i].Get();
                if (item == nullptr) continue;
                if (item->isDefault) {
                    lastUnlocked = item->id;
                    item->IsUnlocked = true;
                    // Records a default the first time; that save reloads the store once more.
                    UnlockStoreItem(item);
                } else if (Contains(StoreSave::UnlockedStoreItemIds, item->id)) {
                    lastUnlocked = item->id;
                    item->IsUnlocked = true;
                }
                if (Contains(StoreSave::SelectedStoreItemIds, item->id)) {
                    page->SelectedItemId = item->id; // a later match in the page wins
                    hasSavedSelection = true;
                }
            }
        }
        // Falls back to the last unlocked item in group order: with A default, B saved as unlocked
        // and C locked, B is selected.
        if (!hasSavedSelection) page->SelectedItemId = lastUnlocked;
    }
    OnStoreLoaded.Raise();
}

void StoreManager::Initialize() {
    LoadStore();
}

void StoreManager::Save() {
    Pellarin::Utilities::SaveManager::SaveClass<StoreSave>();
    OnStoreSaved.Raise();
}

void StoreManager::UnlockStoreItem(CustomizableItemData* itemData) {
    if (itemData == nullptr) {
        engine::Log::Warning("StoreManager: UnlockStoreItem without an item");
        return;
    }
    if (Contains(StoreSave::UnlockedStoreItemIds, itemData->id)) return;
    // The id must be in the list before LoadStore runs: the nested load then returns early for
    // this item, which ends the recursion.
    StoreSave::UnlockedStoreItemIds.push_back(itemData->id);
    itemData->IsUnlocked = true; // also for an item outside storePageInfos, which the reload skips
    Save();
    LoadStore();
}

void StoreManager::UnlockProgressItem(CustomizableItemData* itemData) {
    if (itemData == nullptr) {
        engine::Log::Warning("StoreManager: UnlockProgressItem without an item");
        return;
    }
    // UnlockStoreItem returns silently for a recorded id, so without this check the event would be
    // raised again for an old unlock.
    if (Contains(StoreSave::UnlockedStoreItemIds, itemData->id)) return;
    UnlockStoreItem(itemData);
    // The argument is null while the item has no grid cell, so listeners must allow for that.
    OnProgressItemUnlocked.Raise(itemData->storeItem());
}

void StoreManager::SaveStore() {
    std::vector<std::string> selected;
    selected.reserve(storePageInfos.size());
    for (const StorePageInfo& info : storePageInfos) {
        if (const StorePage* page = info.storePage.Get()) selected.push_back(page->SelectedItemId);
    }
    // Replaces the whole saved list, and does so before LoadStore, which would otherwise put the
    // old selections back on the pages.
    StoreSave::SelectedStoreItemIds = std::move(selected);
    Save();
    LoadStore();
}

void StoreManager::SaveForPercent(float percent) {
    if (!std::isfinite(percent)) {
        // A non-finite number has no text in the save format.
        engine::Log::Error("StoreManager: progress percent {} is not a number; kept {}", percent,
                           StoreSave::ProgressPercent);
        return;
    }
    // Replaces the stored value as given, without adding or clamping, so callers pass the new
    // total.
    StoreSave::ProgressPercent = percent;
    Save();
    LoadStore();
}

// Changes memory only; the caller or a later save has to store it.
void StoreManager::ClearProgress() {
    StoreSave::ProgressItemId.reset();
    StoreSave::ProgressPercent = 0;
}

std::vector<CustomizableItemData*>& StoreManager::QueueOf(std::string_view storeItemType) {
    // Any type other than the character type gets the collectible queue.
    return storeItemType == CharacterTypeName() ? progressChar_ : progressCollectible_;
}

// An item already in progress wins whatever type is asked for, since progressItems_ holds those of
// all pages. Otherwise the first locked item of the type's queue is started and its id saved at
// once, so the same item is returned after a restart. Null means the queue has nothing locked
// left.
CustomizableItemData* StoreManager::GetProgressItem(std::string_view storeItemType) {
    if (StoreSave::ProgressItemId.has_value()) {
        for (CustomizableItemData* item : progressItems_) {
            if (item->id == *StoreSave::ProgressItemId) return item; // unlocked by now or not
        }
    }
    const std::vector<CustomizableItemData*>& queue = QueueOf(storeItemType);
    auto next = std::find_if(queue.begin(), queue.end(), [](const CustomizableItemData* item) { return IsLocked(*item); });
    if (next == queue.end()) return nullptr;
    CustomizableItemData* item = *next;
    StoreSave::ProgressItemId = item->id;
    Save();
    LoadStore();
    return item;
}

void StoreManager::ProgressCompleted(std::string_view storeItemType) {
    std::vector<CustomizableItemData*>& queue = QueueOf(storeItemType);
    if (StoreSave::ProgressItemId.has_value()) {
        // A reference into the saved id, so ClearProgress may run only after the search is done.
        const std::string& progressId = *StoreSave::ProgressItemId;
        auto found = std::find_if(queue.begin(), queue.end(),
                                  [&](const CustomizableItemData* item) { return item->id == progressId; });
        // Back of the queue: a declined item comes again only after all the others.
        if (found != queue.end()) std::rotate(found, found + 1, queue.end());
    }
    ClearProgress();
    Save();
    LoadStore();
}

// False also when no page has this type.
bool StoreManager::CheckLockedItem(std::string_view storeItemType) const {
    bool locked = false;
    ForEachItem(storePageInfos, &storeItemType, [&](const CustomizableItemData& item) { locked = locked || IsLocked(item); });
    return locked;
}

// Picks an item but does not unlock it: OnRewardedUnlocked hands over its cell, null if none is
// built, and the listeners do the rest.
void StoreManager::GiveRandomForWheel(std::string_view storeItemType) {
    std::vector<CustomizableItemData*> candidates;
    ForEachItem(storePageInfos, &storeItemType, [&](CustomizableItemData& item) {
        if (IsLocked(item)) candidates.push_back(&item);
    });
    if (candidates.empty()) {
        engine::Log::Warning("StoreManager: no locked item of type {} for the wheel", storeItemType);
        return;
    }
    // Range works on 32-bit values here, so the count is capped before the narrowing cast.
    const auto count = static_cast<int32_t>(std::min<size_t>(candidates.size(), INT32_MAX));
    CustomizableItemData* item = candidates[static_cast<size_t>(engine::Random::Range(0, count))];
    // The progression restarts with its next item; the listeners' save stores the cleared state.
    if (storeItemType == CharacterTypeName() && StoreSave::ProgressItemId.has_value() &&
        *StoreSave::ProgressItemId == item->id) {
        ClearProgress();
    }
    OnRewardedUnlocked.Raise(item->storeItem());
}

void StoreManager::UnlockAllCharacters() {
    ClearProgress();
    // The null type takes in every page, not just the characters. Each unlock saves and reloads
    // the store while this walk is under way.
    ForEachItem(storePageInfos, nullptr, [&](CustomizableItemData& item) {
        if (IsLocked(item)) UnlockProgressItem(&item);
    });
}

// Takes in unlocked items too, because the lock state is checked when a queue is read; an unlock
// therefore needs no rebuild.
void StoreManager::SetList() {
    progressItems_.clear();
    progressChar_.clear();
    progressCollectible_.clear();
    for (const StorePageInfo& info : storePageInfos) {
        const StorePage* page = info.storePage.Get();
        if (page == nullptr) continue;
        const bool isCharacter = info.storeItemType == CharacterTypeName();
        const bool isCollectible = info.storeItemType == CollectibleTypeName();
        for (const StoreItemGroup& group : page->storeItemGroups) {
            if (group.groupType != StoreGroupType::Progress) continue;
            for (const engine::Asset<CustomizableItemData>& item : group.itemData) {
                if (item == nullptr) continue;
                // Goes in for any page type, while the two queues below take only their own, so a
                // saved id can be found without knowing its type.
                progressItems_.push_back(item.Get());
                if (isCharacter) progressChar_.push_back(item.Get());
                if (isCollectible) progressCollectible_.push_back(item.Get());
            }
        }
    }
}

ENGINE_RECORD(StoreManager::StorePageInfo, "StoreManager.StorePageInfo", FIELD(storeItemType), FIELD(storePage));
ENGINE_TYPE(StoreManager, "StoreManager", engine::Component, FIELD(storePageInfos),
            FIELD(storePageInfoChangePickupsInLevels));
