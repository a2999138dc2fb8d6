#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

// A free camera pushed by the keyboard axes: forward and back on "Vertical", sideways on
// "Horizontal", through forces on its own rigid body. A diagonal pushes no harder than a straight.
class CameraMove : public engine::Component {
public:
    float m_MovementForce = 0;

    void OnFirstFrame() override;
    void Update() override;

private:
    engine::Ref<engine::RigidBody> m_RigidBody;
};
