#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Orvane::GameOps {

// Spins its object about its own axes by `eulerAngles` x `speed` degrees per second of game time.
class Rotate : public engine::Component {
public:
    float speed = 0;
    engine::Vector3 eulerAngles;

    void Update() override;
};

} // namespace Orvane::GameOps
