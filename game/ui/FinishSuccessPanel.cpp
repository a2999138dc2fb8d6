#include "game/ui/FinishSuccessPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(FinishSuccessPanel, "FinishSuccessPanel", UIPanel);
