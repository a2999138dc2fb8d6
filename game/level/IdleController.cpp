/*
 * Writes a random whole number to the "IdleBlend" parameter on state entry; the name is hashed
 * once, at first use.
 */
#include "game/level/IdleController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(IdleController, "IdleController", engine::StateBehaviour);

int IdleController::IdleBlend() {
    static const int id = engine::Animator::StringToHash("IdleBlend");
    return id;
}

void IdleController::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                  int /*layer*/) {
    // The upper bound is exclusive, so the value is 0, 1, 2 or 3.
    animator.SetFloat(IdleBlend(), static_cast<float>(engine::Random::Range(0, 4)));
}
