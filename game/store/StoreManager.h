#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StorePage.h"

#include <string>
#include <string_view>
#include <vector>

class StoreItem;

// The store: its pages of items, the saved unlocks and selections (StoreSave), the character
// progression's item and the wheel of fortune's random unlocks. Pages are matched by the full
// registered type name of their item records ("Store.Scripts.CharacterItemData",
// "CollectibleItemData", "PetItemData"...).
//
//     if (auto* set = StoreManager::instance->GetSelectedItem<CollectibleItemData>()) ...
//
// Every change is saved at once and followed by LoadStore(), which re-applies the save to the
// item assets and pages. Every operation works on storePageInfos; only the store panel reads
// the alternative list (StorePageInfos()).
class StoreManager : public engine::Component {
public:
    struct StorePageInfo {
        // Full type name of the page's item records.
        std::string storeItemType;
        engine::Asset<StorePage> storePage;
    };

    // The scene's store, set at creation; null when there is none.
    static inline StoreManager* instance = nullptr;

    std::vector<StorePageInfo> storePageInfos;
    // The page list the store panel shows while the per-level pickup sets are switched on.
    std::vector<StorePageInfo> storePageInfoChangePickupsInLevels;

    engine::Event<> OnStoreSaved;
    engine::Event<> OnStoreLoaded;
    // The cell of an item the progression unlocked (null before the panel built its pages).
    engine::Event<StoreItem*> OnProgressItemUnlocked;
    // The cell of the item the wheel of fortune won; the store panel unlocks, selects and saves it.
    engine::Event<StoreItem*> OnRewardedUnlocked;
    // Asks the store panel to rebuild its pages; the store itself never raises it.
    engine::Event<> StoreChangedAB;

    // The pages the store panel shows: the alternative list when the A/B hub's
    // ChangePickupsInLevels flag is on, else storePageInfos.
    const std::vector<StorePageInfo>& StorePageInfos() const;

    // The selected item of the first page of that item type; null when no page holds the
    // type or the page has no selection (a page without any unlocked item). Callers must
    // cope with null.
    CustomizableItemData* GetSelectedItem(std::string_view storeItemType) const;
    template <class T>
    T* GetSelectedItem() const {
        return dynamic_cast<T*>(GetSelectedItem(engine::TypeOf<T>().FullName()));
    }

    // Applies the save: unlock flags of default and saved items (recording new defaults in the
    // save), each page's selection, then OnStoreLoaded.
    void LoadStore();
    // Re-applies the save; runs each time the store page opens.
    void Initialize();
    // Records the unlock, saves and reloads; nothing at all when the id is already saved.
    void UnlockStoreItem(CustomizableItemData* itemData);
    // UnlockStoreItem, then OnProgressItemUnlocked with the item's cell; nothing at all when
    // the item was already unlocked.
    void UnlockProgressItem(CustomizableItemData* itemData);
    // Saves every page's selection, in page order.
    void SaveStore();
    void SaveForPercent(float percent);
    // Drops the progression's item and progress; not saved by itself.
    void ClearProgress();
    // The item of the running progression, choosing (and saving) the next locked one of the
    // type's queue when none runs; null when the queue has nothing left to offer.
    CustomizableItemData* GetProgressItem(std::string_view storeItemType);
    // Ends the running progression (claimed or declined): its item goes to the back of the
    // queue for this run of the game, and the progress is cleared and saved.
    void ProgressCompleted(std::string_view storeItemType);
    // Whether a page of the type holds an item that is neither unlocked nor coming soon.
    bool CheckLockedItem(std::string_view storeItemType) const;
    // Hands a random locked item of the type to OnRewardedUnlocked. With nothing locked it
    // only logs a warning (callers ask CheckLockedItem first).
    void GiveRandomForWheel(std::string_view storeItemType);
    // Debug action: unlocks every locked, not coming-soon item of every page.
    void UnlockAllCharacters();

    // The progression queues, in page, group and item order (the character queue is reordered
    // by ProgressCompleted).
    const std::vector<CustomizableItemData*>& ProgressItems() const { return progressItems_; }
    const std::vector<CustomizableItemData*>& ProgressCharacters() const { return progressChar_; }
    const std::vector<CustomizableItemData*>& ProgressCollectibles() const { return progressCollectible_; }

    ~StoreManager() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void SetList();
    void Save();
    std::vector<CustomizableItemData*>& QueueOf(std::string_view storeItemType);

    std::vector<CustomizableItemData*> progressItems_;
    std::vector<CustomizableItemData*> progressChar_;
    std::vector<CustomizableItemData*> progressCollectible_;
    bool listening_ = false;
};
