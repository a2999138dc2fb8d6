#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class StoreScrollItem;

// The tab that opens one store page. Tabs sit side by side in the store's tab row.
class StoreTab : public engine::Component {
public:
    // Horizontal place of tab i: i * TabStep + TabOffset.
    static constexpr float TabStep = 240;
    static constexpr float TabOffset = 27;

    engine::Ref<engine::Button> tabButton;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> lineImage;
    engine::Ref<engine::Label> tabNameText;

    // The tab was tapped: the tab and the page it opens.
    engine::Event<StoreTab*, ::StoreScrollItem*> OnStoreTabClicked;

    // The page the tab opens.
    ::StoreScrollItem* StoreScrollItem() const;

    // Shows the page's tab pictures and localized title and moves the tab button to its place
    // in the row (its y is kept).
    void Initialize(::StoreScrollItem* storeScrollItem, int pageIndex);
    // Draws the tab above the others, then raises OnStoreTabClicked.
    void OnTabButtonClicked();

    void OnCreate() override;

private:
    engine::Ref<::StoreScrollItem> storeScrollItem_;
};
