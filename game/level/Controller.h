#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
}

// A test character walked with the keyboard: the vertical axis walks along its forward axis,
// the horizontal axis turns it, and gravity pulls it while it is off the ground. The up arrow
// sets the walk speed factor, the down arrow half of it.
class Controller : public engine::Component {
public:
    // --- set in the scene ---
    float speed = 1;
    float runSpeed = 3;
    // Degrees per second per unit of the horizontal axis.
    float turnSpeed = 90;
    // Units per second squared.
    float gravity = 20;

    // Current velocity.
    engine::Vector3 moveDirection;

    void OnFirstFrame() override;
    void Update() override;

    // speed and runSpeed as they were at the first frame.
    float WalkSpeed() const { return w_sp_; }
    float RunSpeed() const { return r_sp_; }

private:
    engine::Ref<engine::Animator> anim_;
    engine::Ref<engine::CharacterController> controller_;
    float w_sp_ = 0;
    float r_sp_ = 0;
};
