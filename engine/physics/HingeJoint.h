#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"

#include <memory>

namespace engine {

namespace detail {
struct JointProxy;
class PhysicsCore;
}

// A hinge between the rigid body on its object and a connected body (or the world when none),
// about `axis` through `anchor`, both in the object's local space. Angles are in degrees,
// measured from the pose at which the joint was made. The spring pulls toward the target angle
// (clamped to the limits when they are on) with a torque of spring * error + damper * rate.
class HingeJoint : public Component {
public:
    Ref<RigidBody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3(1, 0, 0);
    bool useLimits = false;
    float minAngle = 0;
    float maxAngle = 0;
    bool useSpring = false;
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;

    HingeJoint();
    ~HingeJoint() override;

    // The current angle in degrees (0 until the joint is in the world).
    float Angle() const;

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsCore;
    std::unique_ptr<detail::JointProxy> proxy_;
};

} // namespace engine
