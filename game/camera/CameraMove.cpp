/*
 * Turns the two input axes into a pair of forces along the object's own forward and right, so the
 * push follows wherever the object faces. The body is looked up once at the first frame, and
 * without one Update does nothing.
 */
#include "game/camera/CameraMove.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

ENGINE_TYPE(CameraMove, "CameraMove", engine::Component, FIELD(m_MovementForce));

void CameraMove::OnFirstFrame() {
    m_RigidBody = Owner().GetComponent<engine::RigidBody>();
    if (m_RigidBody == nullptr) engine::Log::Error("{}: its object has no rigid body to push", Describe());
}

void CameraMove::Update() {
    engine::RigidBody* body = m_RigidBody.Get();
    if (body == nullptr) return;
    engine::Vector3 input{engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical")};
    // The push grows with the square of the reach: an input of length 0.5 gives 0.25 of the force,
    // while a diagonal (1, 1), of length 1.41, is capped at 1 and becomes about (0.71, 0.71). Zero
    // input skips this, as it has no direction to normalise.
    if (input.SquaredLength() > 0) {
        const float reach = std::min(1.0f, input.Length());
        input = input.Normalized() * (reach * reach);
    }
    const engine::Object& self = Owner();
    body->AddForce(self.Forward() * (input.z * m_MovementForce), engine::ForceMode::Force);
    body->AddForce(self.Right() * (input.x * m_MovementForce), engine::ForceMode::Force);
}
