#pragma once

#include <cstdint>

// How the items of a store group are unlocked: bought at random with coins, or only through
// the wheel of fortune (Chest, Premium), or one by one through the character progression.
enum class StoreGroupType : int32_t {
    Coin = 0,
    Chest = 1,
    Progress = 2,
    Premium = 3,
};
