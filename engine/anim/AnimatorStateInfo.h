#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorState;

// A snapshot of the state an animator is playing (or moving to) on layer 0.
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr; // nullptr: no state (no controller, or no transition)
    // Whole loops plus the fraction of the current one; it keeps growing past 1 for a state that
    // does not loop, so ">= 1" reads as "finished".
    float normalizedTime = 0;
    float length = 0; // seconds at speed 1
    float speed = 0;
    bool loop = false;
    int nameHash = 0;
    int tagHash = 0;

    bool IsValid() const { return state != nullptr; }
    // Empty when there is no state.
    const std::string& Name() const;
    const std::string& Tag() const;
    bool IsName(std::string_view name) const { return IsValid() && Name() == name; }
    bool IsTag(std::string_view tag) const { return IsValid() && Tag() == tag; }
};

} // namespace engine
