/*
 * Answers each question from layer 0 by pairing a state's name or tag with whether a transition
 * runs. During a transition the two "playing" checks are false even for the state being left.
 */
#include "foundation/kit/Animators.h"

#include "engine/anim/Animator.h"

namespace Orvane::Kit {

bool Animators::IsPlayingAnimation(const engine::Animator& animator, std::string_view name) {
    return animator.CurrentStateInfo(0).IsName(name) && !animator.IsInTransition(0);
}

bool Animators::IsPlayingAnimationTag(const engine::Animator& animator, std::string_view tag) {
    return animator.CurrentStateInfo(0).IsTag(tag) && !animator.IsInTransition(0);
}

// The transition test comes first, so the next state is read only while one is being entered.
bool Animators::IsTransitioningToAnimation(const engine::Animator& animator, std::string_view name) {
    return animator.IsInTransition(0) && animator.NextStateInfo(0).IsName(name);
}

bool Animators::IsTransitioningToAnimationTag(const engine::Animator& animator, std::string_view tag) {
    return animator.IsInTransition(0) && animator.NextStateInfo(0).IsTag(tag);
}

} // namespace Orvane::Kit
