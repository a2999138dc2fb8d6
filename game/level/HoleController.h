#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// A hole of the track: its water splashes where the character fell in.
class HoleController : public engine::Component {
public:
    void SplashWater(engine::Vector3 /*splashPos*/, float /*delay*/) {}
};
