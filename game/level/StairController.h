#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Spline;
}

// A stair of a stair stage; data read by the player's stair climber.
class StairController : public engine::Component {
public:
    // Half width.
    float stairWidth = 0;
    engine::Ref<engine::Spline> splineComputer;
    // Percents.
    float offsetReset = 0;
    float fallPercent = 0;
    bool isPitstop = false;
};
