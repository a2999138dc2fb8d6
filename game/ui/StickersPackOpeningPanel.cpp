/*
 * Registers the panel type; its behaviour is all inherited from UIPanel.
 */
#include "game/ui/StickersPackOpeningPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(StickersPackOpeningPanel, "StickersPackOpeningPanel", UIPanel);
