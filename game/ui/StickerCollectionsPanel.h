#pragma once

#include "game/ui/UIPanel.h"

// The overview of all sticker collections, opened from the menu's sticker buttons.
class StickerCollectionsPanel : public UIPanel {};
