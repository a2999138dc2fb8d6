#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// A hole of the track (tagged "Hole"): its water splashes where the character fell in.
class HoleController : public engine::Component {
public:
    // The splash effect, switched on where the character went down.
    engine::Ref<engine::Object> splashParticle;

    // After `delay` seconds of unscaled time, shows the splash at splashPos's x and z, keeping
    // the splash's own height. A hole without a splash object logs an error and shows nothing;
    // a negative or non-finite delay is an ArgumentError.
    void SplashWater(engine::Vector3 splashPos, float delay);
};
