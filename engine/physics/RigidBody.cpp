/*
 * Validates rigid bodies and hinge joints after loading, and registers both components and the two
 * physics enums with their field and value names.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/FieldChecks.h"
#include "engine/physics/HingeJoint.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void RigidBody::OnAfterLoad() {
    detail::RequireFiniteNotNegative(*this, "mass", mass);
    detail::RequireFiniteNotNegative(*this, "drag", drag);
    detail::RequireFiniteNotNegative(*this, "angularDrag", angularDrag);
}

// Looks only at the joint's own object; a null connectedBody is not checked here and passes.
void HingeJoint::OnAfterLoad() {
    if (Owner().GetComponent<RigidBody>() == nullptr)
        throw ContentError(fmt::format("{}: a hinge joint needs a rigid body on its object", Describe()));
}

} // namespace engine

ENGINE_ENUM(engine::ForceMode, "Engine.ForceMode", Force, Acceleration, Impulse, VelocityChange);
// The last three values combine single-axis bits: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14 + 112
// = 126.
ENGINE_ENUM(engine::RigidBodyConstraints, "Engine.RigidBodyConstraints", None, FreezePositionX, FreezePositionY,
            FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
            FreezeAll);
// Velocities are not listed, since they are private runtime state.
ENGINE_TYPE(engine::RigidBody, "Engine.RigidBody", engine::Component, FIELD(mass), FIELD(drag), FIELD(angularDrag),
            FIELD(useGravity), FIELD(isKinematic), FIELD(constraints));
ENGINE_TYPE(engine::HingeJoint, "Engine.HingeJoint", engine::Component, FIELD(connectedBody), FIELD(anchor),
            FIELD(axis), FIELD(useLimits), FIELD(minAngle), FIELD(maxAngle), FIELD(useSpring), FIELD(spring),
            FIELD(damper), FIELD(targetPosition));
