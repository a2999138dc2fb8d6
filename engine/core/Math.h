#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Scalar maths of the engine: constants, comparison, interpolation, rounding and the
// float-to-integer conversions.
//
// Everything is single precision unless the name says otherwise, and computed in exactly the
// form written here. With the project's strict IEEE settings (no fast-math, no fused
// multiply-add contraction) a formula gives the same bits on every build, so code may depend
// on an exact float result (shares, percentages, hours).
namespace engine {

// Smallest positive float: the denormal minimum, about 1.4e-45.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The most negative and most positive finite floats.
inline constexpr float MostNegative = std::numeric_limits<float>::lowest();
inline constexpr float MostPositive = std::numeric_limits<float>::max();

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

constexpr float Abs(float value) { return value < 0.0f ? -value : value; }

// The engine's approximate float comparison: |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
// Relative for ordinary magnitudes; near zero only denormal noise counts as equal.
constexpr bool Approximately(float a, float b) {
    const float largest = Abs(a) > Abs(b) ? Abs(a) : Abs(b);
    const float relative = 1e-6f * largest;
    const float minimum = Epsilon * 8.0f;
    return Abs(b - a) < (relative > minimum ? relative : minimum);
}

// Sign with +1 for zero: +1 when value >= 0, otherwise -1 (NaN gives -1).
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Clamp returns min below min and max above max; NaN passes through unchanged.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// a + (b - a) * clamp01(t), in exactly that form: Lerp(a, b, 1) is b only up to rounding.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// current moved toward target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Float remainder with the sign of the dividend (like C's fmod): Remainder(-1, 3) is -1.
inline float Remainder(float dividend, float divisor) { return std::fmod(dividend, divisor); }

// t wrapped into [0, length] for a positive length: Repeat(-1, 3) is 2. Loops and cycles use it.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced between 0 and length: 0, 1, 2, 1, 0, 1 ... for length 2.
inline float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

// Nearest integral value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Independent of the floating-point rounding mode.
inline float RoundHalfEven(float value) {
    if (Abs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value * 0.5f);
    return std::round(value);
}

// Saturating conversions toward zero: NaN gives 0, values beyond the integer range give its
// nearest end (an infinity included). They never invoke undefined behaviour.
constexpr int32_t FloatToInt(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
constexpr int32_t DoubleToInt(double value) {
    if (value != value) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
constexpr int64_t FloatToInt64(float value) {
    if (value != value) return 0;
    if (value >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}
constexpr int64_t DoubleToInt64(double value) {
    if (value != value) return 0;
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}
// A 64-bit integer held inside the 32-bit range: beyond it gives its nearest end. Sums and
// products of two 32-bit values worked out in 64 bits saturate through it.
constexpr int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Float to int by rounding mode, all saturating through FloatToInt.
inline int32_t RoundToInt(float value) { return FloatToInt(RoundHalfEven(value)); }
inline int32_t FloorToInt(float value) { return FloatToInt(std::floor(value)); }
inline int32_t CeilToInt(float value) { return FloatToInt(std::ceil(value)); }
constexpr int32_t TruncateToInt(float value) { return FloatToInt(value); }

} // namespace engine
