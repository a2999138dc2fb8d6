#include "game/ui/CurrencyPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(CurrencyPanel, "CurrencyPanel", UIPanel);
