#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <iosfwd>

namespace engine {

// A 2D vector or point: x right, y up (screen and UI space, planar maths).
//
// Value semantics shared by every maths type of the engine: public fields, binary operations
// as static functions (Vector2::Dot(a, b)), unary ones as members (v.Length()). == compares
// the components exactly (NaN differs from itself); Approximately compares them with the
// engine's float tolerance.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Component by index, 0 for x and 1 for y; any other index throws ArgumentError.
    float operator[](int index) const;
    float& operator[](int index);

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SquaredLength() const { return x * x + y * y; }
    // The unit vector in this direction, or zero when the length is at most 1e-5.
    Vector2 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise (from right toward up), in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    // The vector turned by +90 degrees: (-y, x).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Per component a + (b - a) * clamp01(t), like the scalar Lerp.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // current moved straight toward target by at most maxDistance, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // v shortened to maxLength when longer; a negative maxLength counts as 0.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);

    // Every component equal under engine::Approximately.
    static constexpr bool Approximately(Vector2 a, Vector2 b) {
        return engine::Approximately(a.x, b.x) && engine::Approximately(a.y, b.y);
    }
    // Every component within an absolute tolerance.
    static constexpr bool Approximately(Vector2 a, Vector2 b, float tolerance) {
        return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance;
    }

    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
};

// "(x, y)" with each float in its shortest exact form; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Vector2 v);

} // namespace engine
