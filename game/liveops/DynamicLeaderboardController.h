#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <string_view>

namespace Orvane::Optimisation::DynamicLeaderboard {

// The dynamic leaderboard's controller. So far only the answer the panel manager reads; the
// board, its curve and its screen come with the feature's own work.
class DynamicLeaderboardController : public Orvane::Kit::SingletonMB<DynamicLeaderboardController> {
public:
    // Preference key of the player's rank (int).
    static constexpr std::string_view CurrentRankKey = "Orvane_DynamicLeaderboard_CurrentRank";
    // The rank of a player who never saw the board.
    int32_t rankStartPosition = 14500;

    // The stored rank (rankStartPosition when missing) is below 2.
    bool IsNumberOne() const;
};

} // namespace Orvane::Optimisation::DynamicLeaderboard
