/*
 * Stores the chosen collection's id; nothing is loaded or shown by that.
 */
#include "game/ui/StickerCollectionPanel.h"

#include "engine/core/Registration.h"

void StickerCollectionPanel::Initialize(const std::string& collectionId) { collectionId_ = collectionId; }

ENGINE_TYPE(StickerCollectionPanel, "StickerCollectionPanel", UIPanel);
