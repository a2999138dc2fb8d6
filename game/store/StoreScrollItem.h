#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
class SnappingScrollList;
class Template;
} // namespace engine
class StoreItem;
class StorePage;
class StorePageItem;

// One store page: a snapping list with one panel per item group and a row of page dots. It
// passes its groups' events on to the store panel.
class StoreScrollItem : public engine::Component {
public:
    // Page dots are DotStep apart; the pagination row is shifted PaginationStep per extra dot.
    static constexpr float DotStep = 60;
    static constexpr float PaginationStep = -40;

    engine::Ref<engine::SnappingScrollList> scrollSnap;
    engine::Asset<engine::Template> storePageItemPrefab;
    engine::Asset<engine::Template> togglePrefab;
    engine::Ref<engine::RectTransform> storePageItemsParent;
    engine::Ref<engine::RectTransform> togglesParent;

    // The snapping list settled on another group.
    engine::Event<StoreScrollItem*> OnPanelGroupChanged;
    engine::Event<StoreItem*> OnStoreItemPurchaseRequested;
    engine::Event<> OnUnlockAnimationEnded;
    engine::Event<StoreItem*> OnStoreItemUnlocked;

    StorePage* StorePageData() const { return storePageData_; }
    // The groups, in group order (entries go null when a group's object is destroyed).
    const std::vector<engine::Ref<StorePageItem>>& StorePageItems() const { return storePageItems_; }
    // The group view at the snapping list's target panel; null when there is none.
    StorePageItem* TargetPageItem() const;
    // The page dots, in group order.
    const std::vector<engine::Ref<engine::Object>>& PageDots() const { return pageDots_; }

    // Applies the price multiplier to the page's groups, then spawns one group view and one
    // page dot per group and places the pagination row.
    void Initialize(StorePage* storePageData);

    // The multiplied price, truncated toward zero. A product that is not finite or lies outside
    // 0..INT32_MAX keeps the authored price (ok is then false).
    static int32_t MultipliedPrice(double multiplier, int32_t price, bool& ok);

    void OnDestroy() override;
    void OnPanelChanged(int panel);

private:
    void Unsubscribe();

    StorePage* storePageData_ = nullptr; // config assets live as long as the engine
    std::vector<engine::Ref<StorePageItem>> storePageItems_;
    std::vector<engine::Ref<engine::Object>> pageDots_;
    engine::Ref<engine::SnappingScrollList> subscribedList_;
};
