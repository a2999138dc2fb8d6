/*
 * Dresses a tab from its page's config, places it in the row and turns a tap into
 * OnStoreTabClicked. The button is hooked up on creation, while the page arrives later through
 * Initialize. A tap before that raises the event with a null page.
 */
#include "game/store/StoreTab.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/store/StorePage.h"
#include "game/store/StoreScrollItem.h"

::StoreScrollItem* StoreTab::StoreScrollItem() const { return storeScrollItem_.Get(); }

void StoreTab::OnCreate() {
    if (engine::Button* button = tabButton.Get()) button->onClick.Add(this, &StoreTab::OnTabButtonClicked);
}

void StoreTab::Initialize(::StoreScrollItem* storeScrollItem, int pageIndex) {
    storeScrollItem_ = engine::Ref<::StoreScrollItem>(storeScrollItem);
    // The page has to run its own Initialize first: until then its data is null, and the tab keeps
    // the pictures and title it already has.
    const StorePage* page = storeScrollItem != nullptr ? storeScrollItem->StorePageData() : nullptr;
    if (page != nullptr) {
        const StoreTabData& tab = page->storeTabData;
        if (engine::Image* image = buttonImage.Get()) image->SetSprite(tab.tabSprite.Get());
        if (engine::Image* image = lineImage.Get()) image->SetSprite(tab.tabLineSprite.Get());
        if (engine::Label* text = tabNameText.Get()) text->SetText(LocalizationManager::GetText(tab.tabName));
    }
    engine::Button* button = tabButton.Get();
    // The button's rect is the one moved, not the tab's own. Without it the pictures and title are
    // set but the place is not.
    engine::RectTransform* rect = button != nullptr ? button->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::Log::Error("{}: the tab button needs a rect transform", Describe());
        return;
    }
    const engine::Vector2 at = rect->AnchoredPosition();
    // Tab 0 lands at x 27, tab 2 at 2 * 240 + 27 = 507.
    rect->SetAnchoredPosition({static_cast<float>(pageIndex) * TabStep + TabOffset, at.y});
}

void StoreTab::OnTabButtonClicked() {
    Owner().SetAsLastSibling();
    OnStoreTabClicked.Raise(this, storeScrollItem_.Get());
}

ENGINE_TYPE(StoreTab, "StoreTab", engine::Component, FIELD(tabButton), FIELD(buttonImage), FIELD(lineImage),
            FIELD(tabNameText), METHOD(OnTabButtonClicked));
