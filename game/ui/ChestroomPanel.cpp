/*
 * Registers the panel, which adds no fields to UIPanel.
 */
#include "game/ui/ChestroomPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Orvane::Optimisation::Chestroom::ChestroomPanel, "Orvane.Optimisation.Chestroom.ChestroomPanel", UIPanel);
