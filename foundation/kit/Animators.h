#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace Orvane::Kit {

// Questions about what an animator is playing, always on layer 0.
class Animators {
public:
    // The current state has that name and no transition is running.
    static bool IsPlayingAnimation(const engine::Animator& animator, std::string_view name);
    // The current state has that tag and no transition is running.
    static bool IsPlayingAnimationTag(const engine::Animator& animator, std::string_view tag);
    // A transition is running toward a state of that name.
    static bool IsTransitioningToAnimation(const engine::Animator& animator, std::string_view name);
    // A transition is running toward a state of that tag.
    static bool IsTransitioningToAnimationTag(const engine::Animator& animator, std::string_view tag);
};

} // namespace Orvane::Kit
