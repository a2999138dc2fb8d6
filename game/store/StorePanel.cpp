/*
 * Shows the store as pairs of pages and tabs and turns taps, wheel wins, progression unlocks and
 * paid random unlocks into changes in StoreManager. PostInitialize builds the pairs, opens the
 * first tab and applies the saved selections; ReInitialize does the same after dropping the old
 * ones. GroupChanged keeps the current page and group, on which the unlock buttons depend. A paid
 * unlock starts in RandomUnlock, is charged in PagePurchaseRequested when the winner arrives, and
 * ends in UnlockAnimationEnded. Every route to a new selection ends in UseItem, which writes it to
 * the pages and saves it.
 */
#include "game/store/StorePanel.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/store/CustomizableItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePageItem.h"
#include "game/store/StoreScrollItem.h"
#include "game/store/StoreTab.h"
#include "game/ui/CurrencyPanel.h"
#include "game/wallet/Coin.h"

#include <string>

namespace {

// Gives the button's parent object, which is what ShowUnlockButtons switches, so anything else
// under that parent appears and disappears with the button.
engine::Object* ContainerOf(const engine::Ref<engine::Button>& button) {
    engine::Button* found = button.Get();
    return found != nullptr ? found->Owner().Parent() : nullptr;
}

// An unset label is skipped, here and in the helpers below, so a panel may leave out labels or
// buttons.
void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* found = label.Get()) found->SetText(std::move(text));
}

void ShowLabel(const engine::Ref<engine::Label>& label, bool show) {
    if (engine::Label* found = label.Get()) found->Owner().SetActive(show);
}

void SetButtonInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* found = button.Get()) found->SetInteractable(interactable);
}

} // namespace

StorePanel::~StorePanel() {
    // Another panel may have taken over instance since, and its pointer must not be cleared.
    if (instance == this) instance = nullptr;
}

StoreScrollItem* StorePanel::CurrentStoreScrollItem() const { return _currentStoreScrollItem.Get(); }
StorePageItem* StorePanel::CurrentStorePageItem() const { return _currentStorePageItem.Get(); }
// Turns false as soon as the winner is being paid for, which is before the roulette reports its
// end.
bool StorePanel::IsRandomUnlockRunning() const { return pendingGroup_ != nullptr; }

void StorePanel::OnCreate() {
    instance = this;
    Subscribe(Manager());
    if (engine::Button* button = unlockRandomAngelButton.Get()) button->onClick.Add(this, &StorePanel::UnlockRandomAngel);
    if (engine::Button* button = unlockRandomDevilButton.Get()) button->onClick.Add(this, &StorePanel::UnlockRandomDevil);
    if (engine::Button* button = closeButton.Get()) button->onClick.Add(this, &StorePanel::OnClickedCloseButton);
}

void StorePanel::OnDestroy() {
    // Unsubscribes from the remembered stores rather than from Manager(), which may by now return
    // a different one or null.
    if (StoreManager* manager = rewardedSource_.Get()) {
        manager->OnRewardedUnlocked.Remove(this, &StorePanel::PurchaseRequested);
        manager->StoreChangedAB.Remove(this, &StorePanel::ReInitialize);
    }
    if (StoreManager* manager = progressSource_.Get()) manager->OnProgressItemUnlocked.Remove(this, &StorePanel::ProgressUnlocked);
    rewardedSource_ = nullptr;
    progressSource_ = nullptr;
    if (instance == this) instance = nullptr;
}

// A store assigned to the panel wins over the scene's. It is looked up on each call, so a store
// created after this panel is still found.
StoreManager* StorePanel::Manager() const {
    if (StoreManager* manager = storeManager.Get()) return manager;
    return StoreManager::instance;
}

// The wheel's unlocks are taken from creation on, so they reach the store even before the
// pages are built (they are dropped with a warning while no cell exists).
void StorePanel::Subscribe(StoreManager* manager) {
    // PostInitialize calls this again after OnCreate; the test keeps the handlers from being added
    // a second time for the same store.
    if (manager == nullptr || rewardedSource_ == manager) return;
    if (StoreManager* previous = rewardedSource_.Get()) {
        previous->OnRewardedUnlocked.Remove(this, &StorePanel::PurchaseRequested);
        previous->StoreChangedAB.Remove(this, &StorePanel::ReInitialize);
    }
    manager->OnRewardedUnlocked.Add(this, &StorePanel::PurchaseRequested);
    manager->StoreChangedAB.Add(this, &StorePanel::ReInitialize);
    rewardedSource_ = manager;
}

void StorePanel::OnInitialize() {
    UIPanel::OnInitialize();
    isStoreAB_ = true;
}

void StorePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    isOpen = true;
    if (isStoreAB_) {
        if (CurrencyPanel* currency = currencyPanel.Get()) currency->ShowAllMoney();
        // The buttons compare balances only when asked to, so coins earned or spent while the
        // panel was hidden are taken into account here.
        UpdateUnlockButtonState();
    }
}

void StorePanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    isOpen = false;
    if (CurrencyPanel* currency = currencyPanel.Get()) currency->HidePanel();
}

void StorePanel::OnClickedCloseButton() {
    OnStorePageClose.Raise();
    HidePanel();
}

// Works on the whole panel through its canvas group; RandomUnlock uses it to block taps until the
// roulette ends.
void StorePanel::SetInteractable(bool isInteractable) {
    if (engine::CanvasGroup* group = CanvasGroup()) group->SetInteractable(isInteractable);
}

// Returns a fresh list in page, group and item order. The references are copied unchecked, so a
// caller must test each one for null.
std::vector<engine::Ref<StoreItem>> StorePanel::Cells() const {
    std::vector<engine::Ref<StoreItem>> cells;
    for (const engine::Ref<StoreScrollItem>& page : _storeScrollItems) {
        if (page == nullptr) continue;
        for (const engine::Ref<StorePageItem>& group : page->StorePageItems()) {
            if (group == nullptr) continue;
            for (const engine::Ref<StoreItem>& cell : group->StoreItems()) cells.push_back(cell);
        }
    }
    return cells;
}

// Does nothing on empty lists, so ReInitialize and PostInitialize can both call it in one rebuild.
void StorePanel::ClearPages() {
    for (size_t i = _storeScrollItems.size(); i-- > 0;) {
        StoreScrollItem* page = _storeScrollItems[i].Get();
        if (page == nullptr) continue;
        // Handlers go before the object is destroyed. A page with a running roulette raises its
        // end event when it is disabled, and that must not reach the panel halfway through the
        // teardown.
        page->OnPanelGroupChanged.Remove(this, &StorePanel::GroupChanged);
        page->OnStoreItemPurchaseRequested.Remove(this, &StorePanel::PagePurchaseRequested);
        page->OnUnlockAnimationEnded.Remove(this, &StorePanel::UnlockAnimationEnded);
        page->OnStoreItemUnlocked.Remove(this, &StorePanel::StoreItemUnlocked);
        page->Owner().Destroy();
    }
    for (size_t i = _storeTabs.size(); i-- > 0;) {
        StoreTab* tab = _storeTabs[i].Get();
        if (tab == nullptr) continue;
        tab->OnStoreTabClicked.Remove(this, &StorePanel::TabClicked);
        tab->Owner().Destroy();
    }
    _storeScrollItems.clear();
    _storeTabs.clear();
    _currentStoreScrollItem = nullptr;
    _currentStorePageItem = nullptr;
    // A roulette dies with its page, and its end is no longer heard: take taps again now.
    if (pendingGroup_ != nullptr) SetInteractable(true);
    pendingGroup_ = nullptr;
}

void StorePanel::ReInitialize() {
    if (StoreManager* manager = progressSource_.Get()) manager->OnProgressItemUnlocked.Remove(this, &StorePanel::ProgressUnlocked);
    // Forgetting the source makes PostInitialize subscribe again once the new cells exist.
    progressSource_ = nullptr;
    isStoreAB_ = true;
    ClearPages();
    PostInitialize();
}

// Creates a page with its tab, or neither. Both are stored only at the end, so the same position
// in _storeScrollItems and _storeTabs belongs to one pair. The index is the place in the store's
// list, not in these two: if entry 1 of three is unset, entry 2 is named "StorePage 2" but is
// stored at position 1.
void StorePanel::CreateStorePage(StorePage* storePage, int index) {
    engine::Object* pagesParent = storesParent != nullptr ? &storesParent->Owner() : &Owner();
    engine::Object& pageObject = engine::Spawn(storeScrollItemPrefab->Root(), pagesParent);
    StoreScrollItem* page = pageObject.GetComponent<StoreScrollItem>();
    if (page == nullptr) {
        engine::Log::Error("StorePanel: the page template {} has no StoreScrollItem", storeScrollItemPrefab.Path());
        pageObject.Destroy();
        return;
    }
    pageObject.SetName("StorePage " + std::to_string(index));
    page->Initialize(storePage);
    page->OnPanelGroupChanged.Add(this, &StorePanel::GroupChanged);
    page->OnStoreItemPurchaseRequested.Add(this, &StorePanel::PagePurchaseRequested);
    page->OnUnlockAnimationEnded.Add(this, &StorePanel::UnlockAnimationEnded);
    page->OnStoreItemUnlocked.Add(this, &StorePanel::StoreItemUnlocked);

    engine::Object* tabParent = tabsParent != nullptr ? &tabsParent->Owner() : &Owner();
    engine::Object& tabObject = engine::Spawn(storeTabPrefab->Root(), tabParent);
    StoreTab* tab = tabObject.GetComponent<StoreTab>();
    if (tab == nullptr) {
        engine::Log::Error("StorePanel: the tab template {} has no StoreTab", storeTabPrefab.Path());
        tabObject.Destroy();
        // The page is already spawned by now, and without a tab nobody could open it.
        pageObject.Destroy();
        return;
    }
    tabObject.SetName("StoreTab " + std::to_string(index));
    tab->Initialize(page, index);
    tab->OnStoreTabClicked.Add(this, &StorePanel::TabClicked);

    _storeScrollItems.emplace_back(page);
    _storeTabs.emplace_back(tab);
}

void StorePanel::PostInitialize() {
    StoreManager* manager = Manager();
    if (manager == nullptr) {
        engine::Log::Error("StorePanel: there is no StoreManager to show");
        return;
    }
    // The store may not have existed yet when OnCreate tried to subscribe.
    Subscribe(manager);
    ClearPages();

    const std::vector<StoreManager::StorePageInfo>& pages = manager->StorePageInfos();
    if (storeScrollItemPrefab == nullptr || storeTabPrefab == nullptr) {
        engine::Log::Error("StorePanel: storeScrollItemPrefab and storeTabPrefab must be set; the store shows no page");
    } else {
        for (size_t p = 0; p < pages.size(); ++p) {
            StorePage* page = pages[p].storePage.Get();
            if (page == nullptr) {
                engine::Log::Error("StorePanel: store page {} ({}) is unset", p, pages[p].storeItemType);
                // One unset entry costs only its own page; the rest are still built.
                continue;
            }
            CreateStorePage(page, static_cast<int>(p));
        }
    }

    if (!_storeTabs.empty()) {
        // ClearPages left no current page or group. Going through the tab's click handler sets
        // them the same way as a player's tap.
        _storeTabs.front()->OnTabButtonClicked();
    } else {
        engine::Log::Error("StorePanel: the store has no page to show");
        ShowUnlockButtons(false);
        ShowLabel(storeText, false);
        // With no current group this turns both unlock buttons off.
        UpdateUnlockButtonState();
    }

    // Unlike the wheel's handler, this one is added only after the pages are built, because a
    // progression unlock needs an existing cell.
    if (progressSource_ != manager) {
        if (StoreManager* previous = progressSource_.Get()) previous->OnProgressItemUnlocked.Remove(this, &StorePanel::ProgressUnlocked);
        manager->OnProgressItemUnlocked.Add(this, &StorePanel::ProgressUnlocked);
        progressSource_ = manager;
    }

    // The saved selection: OnUseItem once per page that has one, in page order.
    for (const engine::Ref<StoreScrollItem>& view : _storeScrollItems) {
        const StorePage* page = view != nullptr ? view->StorePageData() : nullptr;
        if (page == nullptr) continue;
        // A copy, because UseItem writes SelectedItemId while this search is still running.
        const std::string selected = page->SelectedItemId;
        if (selected.empty()) continue;
        for (const StoreItemGroup& group : page->storeItemGroups) {
            for (const engine::Asset<CustomizableItemData>& data : group.itemData) {
                // The id is looked for in every group of the page. If the item has no cell,
                // UseItem logs a warning and changes nothing.
                if (data != nullptr && data->id == selected) UseItem(data->storeItem());
            }
        }
    }
}

void StorePanel::TabClicked(StoreTab*, StoreScrollItem* page) {
    if (page == nullptr) return;
    // All pages are switched off before the chosen one is switched on, so exactly one is left
    // showing.
    for (const engine::Ref<StoreScrollItem>& view : _storeScrollItems) {
        if (StoreScrollItem* other = view.Get()) other->Owner().SetActive(false);
    }
    page->Owner().SetActive(true);
    GroupChanged(page);
}

void StorePanel::ShowUnlockButtons(bool show) {
    if (engine::Object* container = ContainerOf(unlockRandomAngelButton)) container->SetActive(show);
    if (engine::Object* container = ContainerOf(unlockRandomDevilButton)) container->SetActive(show);
}

// Runs on a tab change, on a group change within a page and after each unlock. It makes the page
// current, then sets the buttons and text for the group the page now targets. A page without a
// group gets neither.
void StorePanel::GroupChanged(StoreScrollItem* page) {
    if (page == nullptr) return;
    _currentStoreScrollItem = engine::Ref<StoreScrollItem>(page);
    StorePageItem* view = page->TargetPageItem();
    _currentStorePageItem = engine::Ref<StorePageItem>(view);
    const StoreItemGroup* group = view != nullptr ? view->StoreItemGroup() : nullptr;
    if (group == nullptr) {
        ShowUnlockButtons(false);
        ShowLabel(storeText, false);
        UpdateUnlockButtonState();
        return;
    }
    switch (group->groupType) {
    case StoreGroupType::Coin:
        ShowUnlockButtons(true);
        ShowLabel(storeText, false);
        // Both buttons show the same number: a group has one price, payable in either kind of
        // coin.
        SetText(unlockButtonAngelText, std::to_string(group->unlockPrice));
        SetText(unlockButtonDevilText, std::to_string(group->unlockPrice));
        break;
    case StoreGroupType::Chest:
        ShowUnlockButtons(false);
        SetText(storeText, ChestText);
        ShowLabel(storeText, true);
        break;
    case StoreGroupType::Progress:
        ShowUnlockButtons(false);
        SetText(storeText, LocalizationManager::GetText(ProgressTitleKey));
        ShowLabel(storeText, true);
        break;
    case StoreGroupType::Premium:
        ShowUnlockButtons(false);
        SetText(storeText, PremiumText);
        ShowLabel(storeText, true);
        break;
    }
    // Has to follow the switch, which shows the buttons for any coin group. If 7 of 9 cells are
    // unlocked and 2 are coming soon, the locked count is 0 and the buttons are hidden again.
    if (view->GetLockedItemCount() == 0) ShowUnlockButtons(false);
    UpdateUnlockButtonState();
}

// Only compares balances and price, whatever the group's type; RandomUnlock tests the type itself.
void StorePanel::UpdateUnlockButtonState() {
    const StorePageItem* view = _currentStorePageItem.Get();
    const StoreItemGroup* group = view != nullptr ? view->StoreItemGroup() : nullptr;
    if (group == nullptr) {
        SetButtonInteractable(unlockRandomAngelButton, false);
        SetButtonInteractable(unlockRandomDevilButton, false);
        return;
    }
    // An exact balance is enough: at a price of 500, 500 coins enable the button and 499 do not.
    SetButtonInteractable(unlockRandomAngelButton, Coin::GetAngelCoin() >= group->unlockPrice);
    SetButtonInteractable(unlockRandomDevilButton, Coin::GetDemonCoin() >= group->unlockPrice);
}

void StorePanel::UnlockRandomAngel() { RandomUnlock(true); }
void StorePanel::UnlockRandomDevil() { RandomUnlock(false); }

// Checks everything again instead of relying on the buttons' state, then starts the roulette.
// Nothing is charged yet; the coins are taken when a winner arrives, so a roulette that is cut
// short costs nothing.
void StorePanel::RandomUnlock(bool angel) {
    StorePageItem* view = _currentStorePageItem.Get();
    const StoreItemGroup* group = view != nullptr ? view->StoreItemGroup() : nullptr;
    // The locked count matters beyond the purchase: PlayAnimation reports no end when nothing is
    // locked, and the panel would stay blocked.
    if (group == nullptr || !group->IsCoinGroup() || view->GetLockedItemCount() == 0) return;
    if (pendingGroup_ != nullptr) return;
    const int32_t balance = angel ? Coin::GetAngelCoin() : Coin::GetDemonCoin();
    if (balance < group->unlockPrice) return;
    // All of this must be set before PlayAnimation. With a single locked cell the winner and the
    // end arrive inside that call, so setting it afterwards would skip the payment and leave the
    // panel blocked.
    SetInteractable(false);
    pendingGroup_ = engine::Ref<StorePageItem>(view);
    pendingAngel_ = angel;
    // Kept from the start, so the price charged is the one the balance was checked against.
    pendingPrice_ = group->unlockPrice;
    view->PlayAnimation();
}

void StorePanel::PagePurchaseRequested(StoreItem* item) {
    StorePageItem* pending = pendingGroup_.Get();
    // Taps and roulette winners arrive by the same event. Only a locked cell of the group that is
    // waiting for its winner is charged; anything else goes straight on to PurchaseRequested.
    if (item != nullptr && pending != nullptr && item->StorePageItem() == pending && !item->IsUnlocked()) {
        // The roulette's winner: paid for now, right before the unlock is saved.
        pendingGroup_ = nullptr;
        // The coins are taken with or without a currency panel; if one is set, the change goes
        // through it.
        if (CurrencyPanel* currency = currencyPanel.Get()) {
            if (pendingAngel_) {
                currency->DecreaseAngelCoin(pendingPrice_, false);
            } else {
                currency->DecreaseDevilCoin(pendingPrice_, false);
            }
        } else if (pendingAngel_) {
            Coin::DecreaseAngelCoin(pendingPrice_);
        } else {
            Coin::DecreaseDemonCoin(pendingPrice_);
        }
        // Listeners are told between payment and unlock, so the item is still locked when they
        // run.
        OnRandomUnlockPaid.Raise(item, pendingAngel_, pendingPrice_);
    }
    PurchaseRequested(item);
}

// Reached after a winner and also when a roulette is cut short. In the second case the pending
// payment is still set and is dropped here.
void StorePanel::UnlockAnimationEnded() {
    pendingGroup_ = nullptr;
    SetInteractable(true);
}

// Carries a cell's unlock to the save. The store ignores ids it has already saved, so unlocking a
// cell again does no harm.
void StorePanel::StoreItemUnlocked(StoreItem* item) {
    StoreManager* manager = Manager();
    if (manager != nullptr && item != nullptr) manager->UnlockStoreItem(item->CustomizableData());
}

// Makes the item the selected one: clears the marks on its page, writes its id to the store's
// pages, marks its cell and saves. An item without data, or a missing store, changes nothing.
void StorePanel::UseItem(StoreItem* item) {
    StoreManager* manager = Manager();
    CustomizableItemData* data = item != nullptr ? item->CustomizableData() : nullptr;
    if (manager == nullptr || data == nullptr) {
        engine::Log::Warning("StorePanel: UseItem without a store or an item");
        return;
    }
    const StorePageItem* ownGroup = item->StorePageItem();
    if (const StoreScrollItem* page = ownGroup != nullptr ? ownGroup->StoreScrollItem() : nullptr) {
        // Clears every group of the page, not just the item's own, because a page has one
        // selection across all its groups.
        for (const engine::Ref<StorePageItem>& group : page->StorePageItems()) {
            if (group == nullptr) continue;
            for (const engine::Ref<StoreItem>& cell : group->StoreItems()) {
                if (StoreItem* found = cell.Get()) found->ItemSelect(false);
            }
        }
    }
    // Pages are matched by the full registered type name of the data. There is no break, so if two
    // pages hold the same type, both receive the id.
    const std::string& typeName = data->Type().FullName();
    for (const StoreManager::StorePageInfo& info : manager->StorePageInfos()) {
        if (info.storeItemType != typeName) continue;
        if (StorePage* page = info.storePage.Get()) page->SelectedItemId = data->id;
    }
    item->ItemSelect(true);
    // Must come after the ids are written, since the store saves the selection it finds in the
    // pages.
    manager->SaveStore();
    OnUseItem.Raise(data);
}

// Shared by taps, roulette winners and wheel wins. The item is unlocked before it is selected, so
// a locked item is not saved as the selection.
void StorePanel::PurchaseRequested(StoreItem* item) {
    StoreManager* manager = Manager();
    if (item == nullptr || manager == nullptr) {
        engine::Log::Warning("StorePanel: an unlock arrived before the store pages were built; it is dropped");
        return;
    }
    item->SetLockStatus(true, false); // reaches UnlockStoreItem through the cell's unlock event
    UseItem(item);
    // The group may have no locked item left.
    if (StoreScrollItem* page = _currentStoreScrollItem.Get()) GroupChanged(page);
    manager->SaveStore();
}

// The store has already saved this unlock when it raises the event; what remains is to bring the
// cell in line and select the item.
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

ENGINE_TYPE(StorePanel, "StorePanel", UIPanel, FIELD(storeManager), FIELD(unlockRandomAngelButton),
            FIELD(unlockRandomDevilButton), FIELD(closeButton), FIELD(storesParent), FIELD(tabsParent),
            FIELD(storeScrollItemPrefab), FIELD(storeTabPrefab), FIELD(storeText), FIELD(unlockButtonAngelText),
            FIELD(unlockButtonDevilText), FIELD(currencyPanel), METHOD(OnClickedCloseButton), METHOD(UnlockRandomAngel),
            METHOD(UnlockRandomDevil));
