/*
 * Maps a tween's linear progress to eased progress with closed-form curves, and converts ease
 * kinds to and from their content names. ApplyEase settles out-of-range input first, so the
 * formulas behind it see only values strictly between 0 and 1. The in-out kinds squeeze an ease-in
 * into the first half and the matching ease-out into the second. Nothing here holds mutable state.
 * ParseEase and ToString share one name table whose positions stand for enum values.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kHalfPi = Pi * 0.5f;

// Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, so the first reaches 1 at t =
// 1/2.75. Each later arc is shifted to its own low point and meets its neighbours at 1. For t =
// 0.5 the second arc applies: t becomes about -0.0455 and the result is 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude 1: the phase shift is a quarter period.
float InElastic(float t) {
    const float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    // At t = 1 the sine's argument is minus a quarter turn, so the negated result is 1. Near t = 0
    // the formula tends to about -0.0005, not 0; ApplyEase's early return supplies the exact
    // start.
    return -(std::exp2(10.0f * t) * std::sin((t - s) * (2.0f * Pi) / kElasticPeriod));
}
float OutElastic(float t) {
    const float s = kElasticPeriod / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * (2.0f * Pi) / kElasticPeriod) + 1.0f;
}

// The order must match the enumerators of EaseKind: ParseEase casts a position to a kind and
// ToString indexes by kind. A swapped pair would still compile and silently select the wrong
// curve.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Folds ASCII letters only, independent of locale; other bytes must match exactly. The length
// check keeps b[i] in range.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

float ApplyEase(EaseKind kind, float t) {
    if (!(t > 0.0f)) return 0.0f; // NaN as well: a broken clock never writes NaN
    // Makes the end exact for curves that only come close: OutExpo's formula gives 1 - 1/1024 at t
    // = 1. It also keeps the circular kinds' square roots from going negative.
    if (t >= 1.0f) return 1.0f;
    switch (kind) {
    case EaseKind::Linear:
        return t;
    case EaseKind::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case EaseKind::OutSine:
        return std::sin(t * kHalfPi);
    case EaseKind::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case EaseKind::InQuad:
        return t * t;
    case EaseKind::OutQuad:
        return -t * (t - 2.0f);
    case EaseKind::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        return -0.5f * ((2.0f * t - 1.0f) * (2.0f * t - 3.0f) - 1.0f);
    case EaseKind::InCubic:
        return t * t * t;
    case EaseKind::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case EaseKind::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        // Runs from -1 to 0 over the second half. At t = 0.75, u is -0.5 and the result is 0.9375.
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * u + 2.0f);
    }
    case EaseKind::InQuart:
        return t * t * t * t;
    case EaseKind::OutQuart: {
        const float u = t - 1.0f;
        // An even power loses the sign of u, hence the negation that the cubic and quintic forms
        // don't need.
        return -(u * u * u * u - 1.0f);
    }
    case EaseKind::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return -0.5f * (u * u * u * u - 2.0f);
    }
    case EaseKind::InQuint:
        return t * t * t * t * t;
    case EaseKind::OutQuint: {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case EaseKind::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * u * u * u + 2.0f);
    }
    case EaseKind::InExpo:
        return std::exp2(10.0f * (t - 1.0f));
    case EaseKind::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case EaseKind::InOutExpo:
        if (t < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * t - 1.0f)));
    case EaseKind::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case EaseKind::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case EaseKind::InOutCirc: {
        if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case EaseKind::InBack:
        return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseKind::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case EaseKind::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case EaseKind::InElastic:
        return InElastic(t);
    case EaseKind::OutElastic:
        return OutElastic(t);
    case EaseKind::InOutElastic:
        if (t < 0.5f) return 0.5f * InElastic(2.0f * t);
        return 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case EaseKind::InBounce:
        // OutBounce mirrored in both time and value.
        return 1.0f - OutBounce(1.0f - t);
    case EaseKind::OutBounce:
        return OutBounce(t);
    case EaseKind::InOutBounce:
        if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

EaseKind ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (SameIgnoringCase(name, kNames[i])) return static_cast<EaseKind>(i);
    }
    throw ContentError(fmt::format("unknown ease name '{}'", name));
}

std::string_view ToString(EaseKind kind) {
    // A negative value converts to a huge index, so the one bound check catches it too.
    const auto index = static_cast<size_t>(kind);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

} // namespace engine

// Repeats the enumerators by hand, so a new kind must be added here as well as in EaseKind, kNames
// and ApplyEase's switch.
ENGINE_ENUM(engine::EaseKind, "Engine.EaseKind", Linear, InSine, OutSine, InOutSine, InQuad, OutQuad,
            InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
            InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack,
            InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);
