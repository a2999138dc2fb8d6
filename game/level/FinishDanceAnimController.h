#pragma once

#include "engine/anim/StateBehaviour.h"

// On the dance state of a character's animator: each entry picks one of nine finish dances.
class FinishDanceAnimController : public engine::StateBehaviour {
public:
    // Animator parameter id of "FinishBlend".
    static int IdleBlend();

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
