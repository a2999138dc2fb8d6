#include "game/ui/MenuPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(MenuPanel, "MenuPanel", UIPanel);
