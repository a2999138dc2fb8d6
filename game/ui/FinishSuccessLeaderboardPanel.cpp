/*
 * Registers the leaderboard win panel under its fully qualified name, adding no fields or methods.
 */
#include "game/ui/FinishSuccessLeaderboardPanel.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Orvane::Optimisation::DynamicLeaderboard::Specific::Scripts::FinishSuccessLeaderboardPanel,
            "Orvane.Optimisation.DynamicLeaderboard.Specific.Scripts.FinishSuccessLeaderboardPanel", UIPanel);
