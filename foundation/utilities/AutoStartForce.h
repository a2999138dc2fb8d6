#pragma once

#include "engine/core/Component.h"

namespace Pellarin::Utilities {

// A short-lived piece of debris: at creation it kicks its rigid body (when it has one) in a
// random direction and spin, and in every case its object is destroyed 2 s of game time later.
// The kick is the velocity change (a - 0.5, (b - 0.5) / 10, c - 0.5) x `force` and the angular
// velocity change (d - 0.5, e - 0.5, f - 0.5) x `torque` (radians per second), a to f being six
// draws in [0, 1] from the shared generator, in that order (none without a body). A kinematic
// body is not kicked. The body may come before or after this component on the object.
class AutoStartForce : public engine::Component {
public:
    float force = 20;
    float torque = 5;

    void OnCreate() override;
};

} // namespace Pellarin::Utilities
