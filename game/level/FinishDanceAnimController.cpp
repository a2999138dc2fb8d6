/*
 * Writes a random draw into a blend parameter each time the animator enters the state that carries
 * this behaviour.
 */
#include "game/level/FinishDanceAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(FinishDanceAnimController, "FinishDanceAnimController", engine::StateBehaviour);

int FinishDanceAnimController::IdleBlend() {
    // The name is hashed on the first call and the id kept for later ones.
    static const int id = engine::Animator::StringToHash("FinishBlend");
    return id;
}

void FinishDanceAnimController::OnStateEnter(engine::Animator& animator,
                                             const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    animator.SetFloat(IdleBlend(), static_cast<float>(engine::Random::Range(0, 9)));
}
