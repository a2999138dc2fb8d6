#pragma once

#include "game/ui/UIPanel.h"

namespace Orvane::Optimisation::DynamicLeaderboard::Specific::Scripts {

// The win panel that plays the leaderboard before the multiplier; chosen instead of the plain
// win panel while the leaderboard flag is on and the player is not number one.
class FinishSuccessLeaderboardPanel : public UIPanel {};

} // namespace Orvane::Optimisation::DynamicLeaderboard::Specific::Scripts
