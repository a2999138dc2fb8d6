#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Object;
}

namespace Pellarin::Utilities {

// A debug top-down camera rig. Every physics step it eases its position toward the target's by
// the factor `smooth` x step time (clamped to [0, 1]) when a target is set, and, target or not,
// turns about its own up axis by +`rotSpeed` degrees per second while "q" is held and by
// -`rotSpeed` while "e" is held.
class TopDpwnCamera : public engine::Component {
public:
    engine::Ref<engine::Object> cam_target;
    float smooth = 0.5f;
    engine::Vector3 cam_offset; // nothing reads it
    float rotSpeed = 50;
    // The world position at the first frame; nothing reads it.
    engine::Vector3 start_angle;

    void OnFirstFrame() override;
    void PhysicsStep() override;
};

} // namespace Pellarin::Utilities
