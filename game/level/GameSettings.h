#pragma once

#include "engine/content/ConfigAsset.h"

#include <cstdint>

namespace Game {

// The run's tuning. The gameplay controller keeps the scene's asset and a copy of it that the
// run reads and the debug options change; the store reads its price factor from the asset.
class GameSettings : public engine::ConfigAsset {
public:
    int32_t gatePoint = 25;
    int32_t obstaclePoint = 10;
    int32_t comboPoint = 2;
    int32_t negativePoint = 2;
    int32_t bigBook = 35;
    float sensitivity = 0.4f;
    float balanceSensitivity = 24;
    float forwardSpeed = 7.25f;
    // Upper bounds of the outfit tiers.
    float NeutralHigh = 25;
    float DecentHigh = 50;
    float GoodHigh = 75;
    float AngelHigh = 100;
    float UnlockPriceMultiplier = 1;
    // Only the debug options read and write these two.
    float speedMultiplierAB = 0;
    float animationMultiplierAB = 0;
};

} // namespace Game
