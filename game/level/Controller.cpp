/*
 * Drives a CharacterController from the keyboard. OnFirstFrame caches the components and the
 * starting speeds; Update then adjusts the run factor, rebuilds the velocity while grounded,
 * applies gravity and moves the body.
 */
#include "game/level/Controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

ENGINE_TYPE(Controller, "Controller", engine::Component, FIELD(speed), FIELD(runSpeed), FIELD(turnSpeed),
            FIELD(gravity), FIELD(moveDirection));

void Controller::OnFirstFrame() {
    anim_ = Owner().GetComponent<engine::Animator>();
    controller_ = Owner().GetComponent<engine::CharacterController>();
    if (controller_ == nullptr)
        engine::Log::Error("{}: no character controller on its object; it will not move", Describe());
    w_sp_ = speed;
    r_sp_ = runSpeed;
}

void Controller::Update() {
    engine::CharacterController* body = controller_.Get();
    if (body == nullptr) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKey(KeyCode::UpArrow)) runSpeed = w_sp_;
    // Stays in force after the key is released, until the up arrow sets the full factor again.
    if (Input::GetKey(KeyCode::DownArrow)) runSpeed = w_sp_ * 0.5f;
    const float deltaTime = engine::Time::DeltaTime();
    if (body->IsGrounded()) {
        // The two speeds multiply: 1 and 3 at full axis give 3 units per second. Off the ground
        // the last velocity carries on.
        moveDirection = Owner().Forward() * (Input::GetAxis("Vertical") * speed * runSpeed);
        Owner().Rotate(engine::Vector3::Up(), Input::GetAxis("Horizontal") * turnSpeed * deltaTime);
    }
    moveDirection.y -= gravity * deltaTime;
    body->Move(moveDirection * deltaTime);
}
