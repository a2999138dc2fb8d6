#pragma once

#include "game/ui/UIPanel.h"

// Opens a ready sticker pack; shown instead of the menu while stickers are on, not complete and
// a pack is ready.
class StickersPackOpeningPanel : public UIPanel {};
