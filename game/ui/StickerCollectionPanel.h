#pragma once

#include "game/ui/UIPanel.h"

#include <string>

// One sticker collection's page.
class StickerCollectionPanel : public UIPanel {
public:
    using UIPanel::Initialize;
    // Chooses the collection the page shows next.
    void Initialize(const std::string& collectionId);

    const std::string& CollectionId() const { return collectionId_; }

private:
    std::string collectionId_;
};
