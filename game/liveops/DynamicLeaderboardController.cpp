/*
 * Answers from the stored rank alone whether the player leads the board.
 */
#include "game/liveops/DynamicLeaderboardController.h"

#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"

namespace Orvane::Optimisation::DynamicLeaderboard {

bool DynamicLeaderboardController::IsNumberOne() const {
    // Rank 1 passes and 2 does not; with no stored rank the default 14500 gives false.
    return engine::Prefs::GetInt(CurrentRankKey, rankStartPosition) < 2;
}

} // namespace Orvane::Optimisation::DynamicLeaderboard

ENGINE_TYPE(Orvane::Optimisation::DynamicLeaderboard::DynamicLeaderboardController,
            "Orvane.Optimisation.DynamicLeaderboard.DynamicLeaderboardController", engine::Component,
            FIELD(rankStartPosition));
