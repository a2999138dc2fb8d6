#pragma once

#include "engine/core/Component.h"

// A decoration spinning about its own up axis.
class Rotate : public engine::Component {
public:
    // Degrees per second.
    float rotSpeed = 3;

    void Update() override;
};
