#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <vector>

class CustomizableItemData;
class StoreItem;
class StoreManager;
class StorePage;

// The store screen. It turns the store manager's unlocks into unlocked and selected cells and
// announces every selection through OnUseItem, which the run's character, pets and level use to
// dress the player and the track.
//
// This version builds one bare cell per item (no grid, tabs or roulette yet) so that the
// progression's and the wheel's unlocks reach a cell, and it runs the unlock-select-save path.
class StorePanel : public UIPanel {
public:
    bool isOpen = false;
    // The scene's store; StoreManager::instance when unset.
    engine::Ref<StoreManager> storeManager;

    static inline StorePanel* instance = nullptr;
    // The close button was tapped (raised before the panel hides).
    static inline engine::Event<> OnStorePageClose;
    // An item became the selected item of its page (a store use, an unlock, the wheel's
    // reward); the store is saved right before.
    static inline engine::Event<CustomizableItemData*> OnUseItem;

    // Base, then marks the panel as initialised by the panel manager.
    void OnInitialize() override;
    void OnShowPanel() override;
    void OnHidePanel() override;
    // Builds the cells of every page, subscribes to the progression's unlocks and applies the
    // saved selection (OnUseItem once per page with a selection, in page order). The panel
    // manager calls it once after loading.
    void PostInitialize();
    // Raises OnStorePageClose, then hides the panel.
    void OnClickedCloseButton();
    // Makes the cell's item the selected one of every page of its type, saves the selection
    // and raises OnUseItem.
    void UseItem(StoreItem* item);

    // The cells built by PostInitialize, in page, group and item order.
    const std::vector<engine::Ref<StoreItem>>& Cells() const { return cells_; }

    ~StorePanel() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    StoreManager* Manager() const;
    // From the wheel of fortune (and, later, a tap or the roulette): unlock, select, save.
    void PurchaseRequested(StoreItem* item);
    // From the progression: the manager has saved the unlock already.
    void ProgressUnlocked(StoreItem* item);

    void Subscribe(StoreManager* manager);
    void ClearCells();

    std::vector<engine::Ref<StoreItem>> cells_;
    std::vector<const StorePage*> cellPages_; // the page of each cell
    engine::Ref<StoreManager> rewardedSource_;  // the manager whose wheel unlocks we take
    engine::Ref<StoreManager> progressSource_;  // the manager whose progression unlocks we take
    bool isStoreAB_ = false;
};
