#pragma once

#include <cstdint>
#include <vector>

// What a claw-machine ball pays.
enum class RewardTypes : int32_t { Angel = 0, Devil = 1, Ticket = 2 };

// One ball of the claw machine's table.
struct BallParameters {
    float Mass = 0;
    int32_t ID = 0;
    // The ball's look, 0 to 3.
    int32_t Type = 0;
    RewardTypes RewardType = RewardTypes::Angel;
};

// The claw scene's parameters: its ball table, and the balloon speed that the game's spline
// decorations also move at.
struct InParameters {
    std::vector<BallParameters> BallList;
    int32_t EmptyBalls = 5;
    float BalloonSpeed = 0.2f;
};

// The claw scene replaces GameParameters whenever it is created. It starts filled, because the
// game scene's decorations read the balloon speed long before any claw scene exists.
class Parameters {
public:
    static inline InParameters GameParameters{};
};
