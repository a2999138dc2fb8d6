/*
 * Builds one store page from its config and relays events upward. Initialize scales the group
 * prices, subscribes to the snapping list, then spawns a view and a dot per group, and places the
 * pagination row last, when the groups exist. Requests, unlocks and animation ends raised by a
 * group view are raised again from here with the same arguments, so a listener needs only the
 * page. Destruction drops the list subscription and the page's own listeners.
 */
#include "game/store/StoreScrollItem.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnappingScrollList.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StorePage.h"
#include "game/store/StorePageItem.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// The factor the shell's settings put on every store price; 1 without a game manager.
double PriceMultiplier() {
    // Null when no gameplay controller is active or it has no settings; both cases fall back to a
    // factor of 1.
    const GameplayController* gameplay = GameplayController::Active();
    const Game::GameSettings* settings = gameplay != nullptr ? gameplay->gameSettings.Get() : nullptr;
    return settings != nullptr ? static_cast<double>(settings->UnlockPriceMultiplier) : 1.0;
}

} // namespace

int32_t StoreScrollItem::MultipliedPrice(double multiplier, int32_t price, bool& ok) {
    // Truncation comes before the range check, so a fraction above the limit does not reject a
    // price. 1.5 x 25 = 37.5 gives 37. A double holds every int32_t exactly, so a factor of 1
    // changes nothing.
    const double product = std::trunc(multiplier * static_cast<double>(price));
    // Converting a double outside the int32_t range is undefined in C++, so the cast below runs
    // only after this check. isfinite stands first and turns away NaN and infinity.
    ok = std::isfinite(product) && product >= 0 && product <= static_cast<double>(std::numeric_limits<int32_t>::max());
    return ok ? static_cast<int32_t>(product) : price;
}

StorePageItem* StoreScrollItem::TargetPageItem() const {
    const engine::SnappingScrollList* list = scrollSnap.Get();
    // Without a list the first group counts as the target. The index is checked for a negative
    // value before the cast to size_t, which would turn it into a huge number.
    const int index = list != nullptr ? list->TargetPanel() : 0;
    if (index < 0 || static_cast<size_t>(index) >= storePageItems_.size()) return nullptr;
    return storePageItems_[static_cast<size_t>(index)].Get();
}

void StoreScrollItem::Initialize(StorePage* storePageData) {
    storePageData_ = storePageData;
    if (storePageData == nullptr) {
        engine::Log::Error("{}: a store page without its data", Describe());
        return;
    }

    // Prices are scaled in a pass of their own, before any group view exists, so each view starts
    // with the final price.
    const double multiplier = PriceMultiplier();
    for (size_t i = 0; i < storePageData->storeItemGroups.size(); ++i) {
        StoreItemGroup& group = storePageData->storeItemGroups[i];
        bool ok = true;
        const int32_t price = MultipliedPrice(multiplier, group.unlockPrice, ok);
        if (!ok) {
            engine::Log::Error("{}: group {} of the store page: {} x {} leaves the price range; the price stays {}",
                               Describe(), i, multiplier, group.unlockPrice, group.unlockPrice);
        }
        group.unlockPrice = price;
    }

    // The same list is subscribed only once, while a different list first releases the old one.
    // Otherwise one swipe would raise OnPanelGroupChanged more than once, or a replaced list would
    // still raise it.
    if (engine::SnappingScrollList* list = scrollSnap.Get(); list != nullptr && subscribedList_ != list) {
        Unsubscribe();
        list->onPanelChanged.Add(this, &StoreScrollItem::OnPanelChanged);
        subscribedList_ = engine::Ref<engine::SnappingScrollList>(list);
    }

    if (storePageItemPrefab == nullptr) {
        engine::Log::Error("{}: storePageItemPrefab is unset; the page shows no group", Describe());
        return;
    }
    engine::RectTransform* groupsParent = storePageItemsParent.Get();
    engine::RectTransform* dotsParent = togglesParent.Get();
    for (size_t i = 0; i < storePageData->storeItemGroups.size(); ++i) {
        engine::Object& object = engine::Spawn(storePageItemPrefab->Root(), groupsParent != nullptr ? &groupsParent->Owner() : &Owner());
        object.SetName("Group " + std::to_string(i));
        StorePageItem* group = object.GetComponent<StorePageItem>();
        // A template without the component stops the build here: this object is destroyed, groups
        // spawned earlier stay, and the pagination row is not moved.
        if (group == nullptr) {
            engine::Log::Error("{}: the group template {} has no StorePageItem", Describe(), storePageItemPrefab.Path());
            object.Destroy();
            return;
        }
        // The relays are attached before the group's Initialize so that an event raised during it
        // still reaches this page's listeners.
        group->OnStoreItemPurchaseRequested.Add(*this, [this](StoreItem* item) { OnStoreItemPurchaseRequested.Raise(item); });
        group->OnUnlockAnimationEnded.Add(*this, [this] { OnUnlockAnimationEnded.Raise(); });
        group->OnStoreItemUnlocked.Add(*this, [this](StoreItem* item) { OnStoreItemUnlocked.Raise(item); });
        // The group receives the address of the config entry, not a copy, and so reads the
        // multiplied price written above.
        group->Initialize(&storePageData->storeItemGroups[i], this);
        storePageItems_.emplace_back(group);

        // Dots are optional: without their template the groups are still built. Dot 0 sits at x 0,
        // dot 1 at 60, dot 2 at 120.
        if (togglePrefab == nullptr) continue;
        engine::Object& dot = engine::Spawn(togglePrefab->Root(), dotsParent != nullptr ? &dotsParent->Owner() : &Owner());
        dot.SetLocalPosition({DotStep * static_cast<float>(i), 0, 0});
        pageDots_.emplace_back(&dot);
    }

    if (engine::SnappingScrollList* list = scrollSnap.Get()) {
        if (engine::Object* pagination = list->Pagination()) {
            // Only x is replaced; y and z keep their authored values. Three panels give (3 - 1) *
            // -40 = -80, a single one gives 0.
            const engine::Vector3 at = pagination->LocalPosition();
            pagination->SetLocalPosition({static_cast<float>(list->PanelCount() - 1) * PaginationStep, at.y, at.z});
        }
    }
}

// The panel index is dropped; a listener gets the page and can ask TargetPageItem for the group.
void StoreScrollItem::OnPanelChanged(int) { OnPanelGroupChanged.Raise(this); }

// Works on the remembered list rather than scrollSnap, which may point to another list by now.
void StoreScrollItem::Unsubscribe() {
    if (engine::SnappingScrollList* list = subscribedList_.Get()) list->onPanelChanged.Remove(this, &StoreScrollItem::OnPanelChanged);
    subscribedList_ = nullptr;
}

void StoreScrollItem::OnDestroy() {
    Unsubscribe();
    OnPanelGroupChanged.Clear();
    OnStoreItemPurchaseRequested.Clear();
    OnUnlockAnimationEnded.Clear();
    OnStoreItemUnlocked.Clear();
}

ENGINE_TYPE(StoreScrollItem, "StoreScrollItem", engine::Component, FIELD(scrollSnap), FIELD(storePageItemPrefab),
            FIELD(togglePrefab), FIELD(storePageItemsParent), FIELD(togglesParent));
