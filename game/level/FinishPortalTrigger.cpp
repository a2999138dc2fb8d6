/*
 * Looks up the owner's animator once, at the first frame, and enables it when a collider tagged
 * "Player" enters. Without an animator it logs an error at that frame and later entries do
 * nothing.
 */
#include "game/level/FinishPortalTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"

ENGINE_TYPE(FinishPortalTrigger, "FinishPortalTrigger", engine::Component);

void FinishPortalTrigger::OnFirstFrame() {
    animator_ = Owner().GetComponent<engine::Animator>();
    if (animator_ == nullptr) engine::Log::Error("{} has no animator: the portal stays still", Describe());
}

void FinishPortalTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    if (engine::Animator* animator = animator_.Get()) animator->SetEnabled(true);
}
