#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Spline;
}

// A branch marker (tagged "Junction"). The player, touching an active one, takes its branch
// and switches its pair off, so only the first branch taken counts.
class JunctionController : public engine::Component {
public:
    engine::Ref<engine::Spline> splineComputer;
    // Half width of the branch.
    float roadWidth = 0;
    bool isActive = true;
    engine::Ref<JunctionController> other;

    void DeactivateOther();
};
