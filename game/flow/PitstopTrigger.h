#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Orvane::Optimisation::Pitstop {

// Marks a pit-stop entrance. Its reward object is set by the scene author for the stage's own
// visuals; the game itself reads nothing of it.
class PitstopTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> reward;
};

} // namespace Orvane::Optimisation::Pitstop
