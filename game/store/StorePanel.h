#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Label;
class RectTransform;
class Template;
} // namespace engine
class CurrencyPanel;
class CustomizableItemData;
class StoreItem;
class StoreManager;
class StorePage;
class StorePageItem;
class StoreScrollItem;
class StoreTab;

// The store screen: one tab and one swipeable page per store page, the random-unlock buttons of
// coin groups, the selection of items, and the store manager's progression and wheel unlocks
// turned into unlocked and selected cells. Every selection is announced through OnUseItem,
// which the run's character, pets and level use to dress the player and the track.
//
// A random unlock checks the balance at the tap but takes the coins only when the roulette
// hands over its winner, right before the unlock is saved: a roulette that never ends costs
// nothing.
class StorePanel : public UIPanel {
public:
    static constexpr const char* ChestText = "Open more chest to unlock";
    static constexpr const char* PremiumText = "Premium Page";
    static constexpr const char* ProgressTitleKey = "Store.Progress_Title";

    bool isOpen = false;
    // The scene's store; StoreManager::instance when unset.
    engine::Ref<StoreManager> storeManager;
    // Each sits in a container (its parent) that is shown or hidden as a whole.
    engine::Ref<engine::Button> unlockRandomAngelButton;
    engine::Ref<engine::Button> unlockRandomDevilButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> storesParent;
    engine::Ref<engine::RectTransform> tabsParent;
    engine::Asset<engine::Template> storeScrollItemPrefab;
    engine::Asset<engine::Template> storeTabPrefab;
    // Caption of the groups without a random unlock.
    engine::Ref<engine::Label> storeText;
    engine::Ref<engine::Label> unlockButtonAngelText;
    engine::Ref<engine::Label> unlockButtonDevilText;
    // The coin strip shown with the store; optional (the coins are then spent without it).
    engine::Ref<CurrencyPanel> currencyPanel;

    static inline StorePanel* instance = nullptr;
    // The close button was tapped (raised before the panel hides).
    static inline engine::Event<> OnStorePageClose;
    // An item became the selected item of its page (a store use, an unlock, the wheel's
    // reward); the store is saved right before.
    static inline engine::Event<CustomizableItemData*> OnUseItem;
    // A random unlock was paid for: the winning cell, the side (true: angel coins) and the
    // price, raised right after the coins were taken and before the cell is unlocked.
    engine::Event<StoreItem*, bool, int32_t> OnRandomUnlockPaid;

    // Base, then marks the panel as initialised by the panel manager.
    void OnInitialize() override;
    void OnShowPanel() override;
    void OnHidePanel() override;
    // Builds a page and a tab per store page, opens the first tab, subscribes to the
    // progression's unlocks and applies the saved selection (OnUseItem once per page with a
    // selection, in page order). The panel manager calls it once after loading.
    void PostInitialize();
    // Drops the pages and tabs and builds them again.
    void ReInitialize();
    // Destroys every page and tab, last first.
    void ClearPages();
    // Raises OnStorePageClose, then hides the panel.
    void OnClickedCloseButton();
    // Makes the cell's item the selected one of every page of its type, saves the selection
    // and raises OnUseItem.
    void UseItem(StoreItem* item);
    void SetInteractable(bool isInteractable);
    // Each random-unlock button is interactable when its side's balance covers the current
    // group's price.
    void UpdateUnlockButtonState();
    // The random-unlock buttons: a roulette over the current coin group's locked cells, when
    // the balance covers its price.
    void UnlockRandomAngel();
    void UnlockRandomDevil();

    const std::vector<engine::Ref<StoreScrollItem>>& StoreScrollItems() const { return _storeScrollItems; }
    const std::vector<engine::Ref<StoreTab>>& StoreTabs() const { return _storeTabs; }
    StoreScrollItem* CurrentStoreScrollItem() const;
    StorePageItem* CurrentStorePageItem() const;
    // Between a random-unlock tap and the end of its roulette.
    bool IsRandomUnlockRunning() const;
    // Every cell, in page, group and item order.
    std::vector<engine::Ref<StoreItem>> Cells() const;

    ~StorePanel() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    StoreManager* Manager() const;
    void CreateStorePage(StorePage* storePage, int index);
    void TabClicked(StoreTab* tab, StoreScrollItem* page);
    void GroupChanged(StoreScrollItem* page);
    void ShowUnlockButtons(bool show);
    void RandomUnlock(bool angel);
    // From a tap on an unlocked cell, the roulette's winner or the wheel: unlock, select,
    // refresh the buttons, save.
    void PurchaseRequested(StoreItem* item);
    // A page's request: the roulette's winner is paid for first.
    void PagePurchaseRequested(StoreItem* item);
    void UnlockAnimationEnded();
    void StoreItemUnlocked(StoreItem* item);
    // From the progression: the manager has saved the unlock already.
    void ProgressUnlocked(StoreItem* item);

    void Subscribe(StoreManager* manager);

    engine::Ref<StoreScrollItem> _currentStoreScrollItem;
    std::vector<engine::Ref<StoreScrollItem>> _storeScrollItems;
    engine::Ref<StorePageItem> _currentStorePageItem;
    std::vector<engine::Ref<StoreTab>> _storeTabs;
    engine::Ref<StoreManager> rewardedSource_;  // the manager whose wheel unlocks we take
    engine::Ref<StoreManager> progressSource_;  // the manager whose progression unlocks we take
    bool isStoreAB_ = false;
    // The random unlock waiting for its roulette's winner.
    engine::Ref<StorePageItem> pendingGroup_;
    bool pendingAngel_ = false;
    int32_t pendingPrice_ = 0;
};
