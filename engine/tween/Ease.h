#pragma once

#include <string_view>

namespace engine {

// The shapes a tween's progress can follow. Every kind maps 0 to 0 and 1 to 1 exactly; back
// and elastic overshoot in between. Content names them by these names (case ignored).
// clang-format off
enum class EaseKind {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,          // overshoot 1.70158 (in-out: 1.70158 * 1.525)
    InElastic, OutElastic, InOutElastic, // amplitude 1, period 0.3
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The library's ease when none is given.
inline constexpr EaseKind DefaultEase = EaseKind::OutQuad;

// The eased progress at t; t at or below 0 gives 0 and at or above 1 gives 1.
float ApplyEase(EaseKind kind, float t);

// The kind of a name such as "OutQuad" or "outquad"; ContentError for an unknown name.
EaseKind ParseEase(std::string_view name);
std::string_view ToString(EaseKind kind);

} // namespace engine
