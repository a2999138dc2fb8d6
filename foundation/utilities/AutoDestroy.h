#pragma once

#include "engine/core/Component.h"

namespace Pellarin::Utilities {

// A breakable wrapper: the first collider to enter its trigger frees its children (each moved,
// world placement kept, to this object's parent and activated) and destroys this object.
class AutoDestroy : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Pellarin::Utilities
