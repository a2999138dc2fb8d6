/*
 * Converts colours between float, 8-bit and HSV form and prints them. The two HSV functions share
 * one layout, six sectors around the hue circle, so a change to the sector order in one must be
 * matched in the other.
 */
#include "engine/core/Color.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {
namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255.0f));
}

} // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Hsv Color::RGBToHSV(Color c) {
    const float max = std::fmax(c.r, std::fmax(c.g, c.b));
    const float min = std::fmin(c.r, std::fmin(c.g, c.b));
    const float delta = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max != 0.0f ? delta / max : 0.0f;
    // Greys skip this block and keep hue 0, which also avoids dividing by a zero delta.
    if (delta > 0.0f) {
        // Position on the hexcone, in sixths: red 0, yellow 1, green 2, cyan 3, blue 4, magenta 5.
        float sixths;
        if (max == c.r) {
            sixths = (c.g - c.b) / delta;
            // Between magenta and red the offset is negative: (1, 0, 0.5) gives -0.5, wrapped to
            // 5.5, so h is about 0.917.
            if (sixths < 0.0f) sixths += 6.0f;
        } else if (max == c.g) {
            sixths = 2.0f + (c.b - c.r) / delta;
        } else {
            sixths = 4.0f + (c.r - c.g) / delta;
        }
        hsv.h = sixths / 6.0f;
        // A tiny negative offset plus 6 can round to exactly 6; this keeps h below 1.
        if (hsv.h >= 1.0f) hsv.h = 0.0f;
    }
    return hsv;
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue is periodic: reduce it to [0, 6) sixths; the saturation and value stay as given.
    float sixths = (h - std::floor(h)) * 6.0f;
    if (!(sixths < 6.0f)) sixths = 0.0f; // rounding up to 6, or a non-finite hue
    const int sector = static_cast<int>(sixths);
    const float f = sixths - static_cast<float>(sector);
    // Within a sector p is the low channel, q falls and t rises as f grows. Hue 0.25 with s = v =
    // 1 gives sector 1, f = 0.5, q = 0.5: (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

std::ostream& operator<<(std::ostream& out, Color32 c) {
    return out << fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

} // namespace engine
