/*
 * Registers a panel type that adds nothing to UIPanel's behaviour.
 */
#include "game/ui/StickerCollectionsPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(StickerCollectionsPanel, "StickerCollectionsPanel", UIPanel);
