#pragma once

#include "engine/core/Component.h"

#include <cstdint>

enum class ObstacleType : int32_t { Flying = 0, Gayser = 1 };

// A track obstacle: its points and kind, read by the contact dispatcher.
class ObstacleObject : public engine::Component {
public:
    using ObstacleType = ::ObstacleType;

    // Its sign is the obstacle's side: 0 or below counts as a devil obstacle.
    int32_t charityPoint = 0;
    ObstacleType obstacleType = ObstacleType::Flying;
};
