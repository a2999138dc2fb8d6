#pragma once

#include "game/ui/UIPanel.h"

// The HUD strip of both wallet balances. Shown and hidden by its owners (the city map's panel,
// the win panels, the store), not by the panel manager. Its counters come with its own work.
class CurrencyPanel : public UIPanel {};
