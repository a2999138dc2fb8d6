#include "foundation/utilities/AutoStartForce.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/physics/RigidBody.h"

namespace Pellarin::Utilities {

void AutoStartForce::OnCreate() {
    if (auto* body = Owner().GetComponent<engine::RigidBody>()) {
        // Named draws, so their order is fixed whatever the compiler does with arguments.
        const float a = engine::Random::Value();
        const float b = engine::Random::Value();
        const float c = engine::Random::Value();
        const float d = engine::Random::Value();
        const float e = engine::Random::Value();
        const float f = engine::Random::Value();
        // Velocity changes written as velocities: a body created after this component is not in
        // the physics world yet and would drop an added force, but it keeps a set velocity.
        if (!body->isKinematic) {
            body->SetVelocity(body->Velocity() + engine::Vector3(a - 0.5f, (b - 0.5f) / 10.0f, c - 0.5f) * force);
            body->SetAngularVelocity(body->AngularVelocity() + engine::Vector3(d - 0.5f, e - 0.5f, f - 0.5f) * torque);
        }
    }
    Owner().Destroy(2.0);
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::AutoStartForce, "Pellarin.Utilities.AutoStartForce", engine::Component, FIELD(force),
            FIELD(torque));
