#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Pellarin::Utilities {

// Spins its object about its own axes by `direction` x `speed` degrees per second of game time.
class AutoRotate : public engine::Component {
public:
    float speed = 10;
    engine::Vector3 direction = engine::Vector3::Forward();

    void Update() override;
};

} // namespace Pellarin::Utilities
