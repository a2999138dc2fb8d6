#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

#include <memory>

namespace engine {

namespace detail {
struct RopeProxy;
class PhysicsCore;
}

// A rope from an anchor object to a hanging dynamic body, whose one control is its length
// (write it every frame if you like; a tween may drive it).
//
// Design: one distance limit applied after each simulation step, between the anchor's origin
// and the body's origin. When the body is farther than the length it is put back on the
// sphere of that radius around the anchor and loses its outward speed relative to the anchor
// (the anchor's speed is taken from its motion since the last step); its sideways speed stays,
// so it swings when the anchor moves. Like a real rope it only pulls: a body closer than the
// length (resting on something, or after the length grew) is free until the rope is taut
// again, so a growing length is followed at the speed gravity lets the body fall. A shorter
// length is followed in the next step. The rope pulls the body only, never the anchor; a
// kinematic or missing body, a missing anchor or a length that is not a finite number >= 0
// leaves the rope idle (the last logs an error once).
class Rope : public Component {
public:
    Ref<Object> anchor;
    Ref<RigidBody> body;
    float length = 1;

    Rope();
    ~Rope() override;

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsCore;
    std::unique_ptr<detail::RopeProxy> proxy_;
};

} // namespace engine
