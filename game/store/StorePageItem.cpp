/*
 * Builds a cell for each item of one group, passes the cells' events on to its own listeners, and
 * picks a random locked cell on request. PlayAnimation collects the locked cells, Roulette
 * highlights them one after another, and HandOver announces the result. A winner is announced
 * through the same event as a tap, so listeners must tell the two apart themselves. Initialize has
 * to run first, since the other methods work on the cells it stores.
 */
#include "game/store/StorePageItem.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayout.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StoreScrollItem.h"

#include <cmath>

::StoreScrollItem* StorePageItem::StoreScrollItem() const { return storeScrollItem_.Get(); }
StoreItem* StorePageItem::RouletteWinner() const { return winner_.Get(); }

void StorePageItem::Initialize(::StoreItemGroup* storeItemGroup, ::StoreScrollItem* storeScrollItem) {
    storeItemGroup_ = storeItemGroup;
    storeScrollItem_ = engine::Ref<::StoreScrollItem>(storeScrollItem);
    if (storeItemGroup == nullptr) return;
    if (storeItemPrefab == nullptr) {
        engine::Log::Error("{}: storeItemPrefab is unset; the group shows no cell", Describe());
        return;
    }
    // Cells are appended and the old ones are not cleared, so call this once per view.
    for (const engine::Asset<CustomizableItemData>& data : storeItemGroup->itemData) {
        if (data == nullptr) continue;
        engine::Object& object = engine::Spawn(storeItemPrefab->Root(), &Owner());
        object.SetName("StoreItem " + data->id);
        StoreItem* cell = object.GetComponent<StoreItem>();
        if (cell == nullptr) {
            engine::Log::Error("{}: the cell template {} has no StoreItem", Describe(), storeItemPrefab.Path());
            object.Destroy();
            return;
        }
        cell->Initialize(data.Get(), this);
        // Handlers are added after the cell's own Initialize, so nothing raised during that call
        // is passed on.
        cell->OnItemClicked.Add(*this, [this](StoreItem* clicked) { OnStoreItemPurchaseRequested.Raise(clicked); });
        cell->OnItemUnlocked.Add(*this, [this](StoreItem* unlocked) { OnStoreItemUnlocked.Raise(unlocked); });
        storeItems_.emplace_back(cell);
    }
}

int StorePageItem::GetLockedItemCount() const {
    int count = 0;
    for (const engine::Ref<StoreItem>& ref : storeItems_) {
        const StoreItem* cell = ref.Get();
        if (cell != nullptr && !cell->IsUnlocked() && !cell->ComingSoon()) ++count;
    }
    return count;
}

// Raises no event when a roulette already runs or nothing is locked, so a caller that waits for
// OnUnlockAnimationEnded must check GetLockedItemCount first.
void StorePageItem::PlayAnimation() {
    if (rouletteRunning_) return;
    _lockedIds.clear();
    for (size_t i = 0; i < storeItems_.size(); ++i) {
        const StoreItem* cell = storeItems_[i].Get();
        // Stores positions in storeItems_, not item ids.
        if (cell != nullptr && !cell->IsUnlocked() && !cell->ComingSoon()) _lockedIds.push_back(static_cast<int>(i));
    }
    highlightCount_ = 0;
    _currentUnlockIndexForAnim = 0;
    if (_lockedIds.empty()) {
        engine::Log::Warning("{}: a random unlock needs a locked cell", Describe());
        return;
    }
    // Roulette redraws until the index changes, which with one candidate would never happen. The
    // single cell is therefore handed over here, before this call returns.
    if (_lockedIds.size() == 1) {
        HandOver(storeItems_[static_cast<size_t>(_lockedIds[0])].Get());
        return;
    }
    rouletteRunning_ = true;
    StartSequence(Roulette());
}

engine::Sequence StorePageItem::Roulette() {
    const int32_t count = static_cast<int32_t>(_lockedIds.size());
    double step = RouletteFirstStep;
    double elapsed = 0;
    int32_t previous = 0;
    while (elapsed < RouletteDuration) {
        int32_t r = 0;
        // Never highlights the same cell twice in a row.
        do {
            r = engine::Random::Range(0, count);
        } while (r == previous);
        previous = r;
        _currentUnlockIndexForAnim = r;
        // Goes from candidate to cell: with _lockedIds {1, 4, 6}, r = 2 means cell 6.
        const size_t slot = static_cast<size_t>(_lockedIds[static_cast<size_t>(r)]);
        if (StoreItem* cell = storeItems_[slot].Get()) cell->SetRandomColor();
        ++highlightCount_;
        elapsed += engine::Time::DeltaTime();
        // The growth factor rises with elapsed time: at 1 second a step gets 1.1 times longer, at
        // 2 seconds 1.21 times.
        step *= std::pow(1.1, elapsed);
        elapsed += step;
        co_await engine::WaitSeconds(step);
        if (StoreItem* cell = storeItems_[slot].Get()) cell->SetUnselectColor();
    }
    // Cleared before the handover, so that a listener that disables this object does not make
    // OnDisable report a second end.
    rouletteRunning_ = false;
    HandOver(storeItems_[static_cast<size_t>(_lockedIds[static_cast<size_t>(_currentUnlockIndexForAnim)])].Get());
}

// The winner goes out before the end is announced. StorePanel forgets its pending payment on the
// end event, so the reverse order would unlock the cell without charging for it.
void StorePageItem::HandOver(StoreItem* cell) {
    winner_ = engine::Ref<StoreItem>(cell);
    if (cell != nullptr) {
        OnStoreItemPurchaseRequested.Raise(cell);
    } else {
        engine::Log::Warning("{}: the roulette's winning cell is gone; nothing is bought", Describe());
    }
    OnUnlockAnimationEnded.Raise();
}

// A roulette cut short (its object disabled or destroyed) buys nothing; the store is told it
// is over so that it takes taps again.
void StorePageItem::OnDisable() {
    // After a normal end the flag is already false, so the end is raised here only for a roulette
    // that was still running.
    if (!rouletteRunning_) return;
    rouletteRunning_ = false;
    for (const engine::Ref<StoreItem>& ref : storeItems_) {
        if (StoreItem* cell = ref.Get()) cell->SetUnselectColor();
    }
    engine::Log::Warning("{}: the roulette stopped before its end; nothing is bought", Describe());
    OnUnlockAnimationEnded.Raise();
}

void StorePageItem::OnDestroy() {
    OnStoreItemPurchaseRequested.Clear();
    OnUnlockAnimationEnded.Clear();
    OnStoreItemUnlocked.Clear();
}

ENGINE_TYPE(StorePageItem, "StorePageItem", engine::Component, FIELD(storeItemPrefab), FIELD(gridLayoutGroup));
