#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <iosfwd>

namespace engine {

struct Color32;

// Hue, saturation and value, each nominally in [0, 1]; see Color::RGBToHSV.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// A colour with float channels r, g, b, a, nominally in [0, 1]; values outside are kept (HDR
// colours, intermediate results). The default value is Clear (all zero); == is exact.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Each 8-bit channel divided by 255.
    explicit Color(Color32 c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // The same colour with alpha replaced.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Per channel c0 + (c1 - c0) * clamp01(t), like the scalar Lerp; alpha included.
    static constexpr Color Lerp(Color c0, Color c1, float t) { return LerpUnclamped(c0, c1, Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color c0, Color c1, float t) {
        return {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
                c0.a + (c1.a - c0.a) * t};
    }

    // The standard hexcone conversion, alpha ignored: v = the largest channel, s = (v - min) / v
    // (0 for black), h in [0, 1) with red at 0, green at 1/3 and blue at 2/3 (0 for greys).
    // Channels above 1 give a value above 1; nothing is clamped.
    static Hsv RGBToHSV(Color c);
    // The inverse conversion, alpha 1. Neither s nor v is clamped, so a value or saturation
    // pushed past 1 (or below 0) by an adjustment carries through to the channels. Hue is an
    // angle: h and h + 1 are the same hue, so any h is accepted (a non-finite one reads as 0).
    static Color HSVToRGB(float h, float s, float v);
    static Color HSVToRGB(Hsv hsv) { return HSVToRGB(hsv.h, hsv.s, hsv.v); }

    // Every channel equal under engine::Approximately.
    static constexpr bool Approximately(Color c0, Color c1) {
        return engine::Approximately(c0.r, c1.r) && engine::Approximately(c0.g, c1.g) &&
               engine::Approximately(c0.b, c1.b) && engine::Approximately(c0.a, c1.a);
    }
    // Every channel within an absolute tolerance.
    static constexpr bool Approximately(Color c0, Color c1, float tolerance) {
        return Abs(c0.r - c1.r) <= tolerance && Abs(c0.g - c1.g) <= tolerance &&
               Abs(c0.b - c1.b) <= tolerance && Abs(c0.a - c1.a) <= tolerance;
    }

    friend constexpr bool operator==(Color c0, Color c1) = default;
    friend constexpr Color operator+(Color c0, Color c1) {
        return {c0.r + c1.r, c0.g + c1.g, c0.b + c1.b, c0.a + c1.a};
    }
    friend constexpr Color operator-(Color c0, Color c1) {
        return {c0.r - c1.r, c0.g - c1.g, c0.b - c1.b, c0.a - c1.a};
    }
    // Channel by channel: tinting.
    friend constexpr Color operator*(Color c0, Color c1) {
        return {c0.r * c1.r, c0.g * c1.g, c0.b * c1.b, c0.a * c1.a};
    }
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
};

// A colour with 8-bit channels (vertex colours, textures). The default value is all zero.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded to the nearest step (halves to even);
    // NaN gives 0. Color(Color32(c)) is c up to half a step for channels in [0, 1].
    explicit Color32(Color c);

    friend constexpr bool operator==(Color32 c0, Color32 c1) = default;
};

inline Color::Color(Color32 c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// "RGBA(r, g, b, a)"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Color c);
std::ostream& operator<<(std::ostream& out, Color32 c);

} // namespace engine
