#pragma once

#include "engine/anim/StateBehaviour.h"

// On the idle state of a character's animator: each entry picks one of four idle poses.
class IdleController : public engine::StateBehaviour {
public:
    // Animator parameter id of "IdleBlend".
    static int IdleBlend();

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
