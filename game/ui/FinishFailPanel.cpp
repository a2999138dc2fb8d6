#include "game/ui/FinishFailPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(FinishFailPanel, "FinishFailPanel", UIPanel);
