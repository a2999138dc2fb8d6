#pragma once

#include <cstdint>

// The character's seven outfit tiers, from the most demonic to the most angelic. The values
// are stored in content and sent in analytics names, so they never change.
enum class PlayerType : int32_t {
    Devil = 0,
    Hateful = 1,
    Naughty = 2,
    Neutral = 3,
    Decent = 4,
    Good = 5,
    Angel = 6,
};
