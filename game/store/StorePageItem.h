#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace engine {
class GridLayout;
class Template;
} // namespace engine
class StoreItem;
class StoreScrollItem;
struct StoreItemGroup;

// One item group of a store page, laid out as a grid of cells. It runs the random-unlock
// roulette: the locked cells are highlighted at a slowing pace on game time, and the last one
// highlighted wins.
class StorePageItem : public engine::Component {
public:
    // The roulette's length and first step, in seconds of game time.
    static constexpr double RouletteDuration = 3;
    static constexpr double RouletteFirstStep = 0.005;

    engine::Asset<engine::Template> storeItemPrefab;
    engine::Ref<engine::GridLayout> gridLayoutGroup;

    // A tap on an unlocked cell, or the roulette's winner.
    engine::Event<StoreItem*> OnStoreItemPurchaseRequested;
    // The roulette is over (right after its winner was handed over).
    engine::Event<> OnUnlockAnimationEnded;
    engine::Event<StoreItem*> OnStoreItemUnlocked;

    // The owning page, and the group this view shows.
    ::StoreScrollItem* StoreScrollItem() const;
    ::StoreItemGroup* StoreItemGroup() const { return storeItemGroup_; }
    // The cells, in the group's item order (empty slots of the group get no cell).
    const std::vector<engine::Ref<StoreItem>>& StoreItems() const { return storeItems_; }

    // Spawns one cell per item of the group under this object.
    void Initialize(::StoreItemGroup* storeItemGroup, ::StoreScrollItem* storeScrollItem);
    // Cells that are neither unlocked nor coming soon.
    int GetLockedItemCount() const;
    // Starts the roulette; with a single locked cell it hands that one over at once. With no
    // locked cell it logs a warning and does nothing.
    void PlayAnimation();
    void StartRandomPurchase() { PlayAnimation(); }

    // The roulette's state, for the store panel and the tools that watch it.
    bool IsRouletteRunning() const { return rouletteRunning_; }
    int HighlightCount() const { return highlightCount_; }
    // The cell the last roulette handed over; null before any.
    StoreItem* RouletteWinner() const;
    const std::vector<int>& LockedIds() const { return _lockedIds; }
    int CurrentUnlockIndexForAnim() const { return _currentUnlockIndexForAnim; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence Roulette();
    void HandOver(StoreItem* cell);

    ::StoreItemGroup* storeItemGroup_ = nullptr; // lives in its page's config asset
    engine::Ref<::StoreScrollItem> storeScrollItem_;
    std::vector<engine::Ref<StoreItem>> storeItems_;
    std::vector<int> _lockedIds;
    int _currentUnlockIndexForAnim = 0;
    bool rouletteRunning_ = false;
    int highlightCount_ = 0;
    engine::Ref<StoreItem> winner_;
};
