/*
 * Mirrors trigger contacts into the animator's "itsopen" flag: entering sets it true and leaving
 * sets it false, while a door without an animator ignores both.
 */
#include "game/level/Doors.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(Doors, "Doors", engine::Component);

int Doors::ItsOpen() {
    // Hashed once, on the first call, and then shared by every door.
    static const int id = engine::Animator::StringToHash("itsopen");
    return id;
}

void Doors::OnFirstFrame() {
    anim_ = Owner().GetComponent<engine::Animator>();
    if (anim_ == nullptr) engine::Log::Error("{} has no animator: the door never moves", Describe());
}

// Any collider counts: the physics layers decide what reaches the door.
void Doors::OnTriggerEnter(engine::Collider& /*other*/) {
    SetOpen(true);
}

void Doors::OnTriggerExit(engine::Collider& /*other*/) {
    SetOpen(false);
}

void Doors::SetOpen(bool open) {
    if (engine::Animator* animator = anim_.Get()) animator->SetBool(ItsOpen(), open);
}
