#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector3.h"

#include <cmath>
#include <iosfwd>

namespace engine {

// A 4D vector: homogeneous points, matrix rows and columns, shader parameters.
// Value semantics as described in Vector2.h.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(Vector3 xyz, float w_ = 0.0f) : x(xyz.x), y(xyz.y), z(xyz.z), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Component by index, 0 to 3; any other index throws ArgumentError.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr Vector3 XYZ() const { return {x, y, z}; }

    float Length() const { return std::sqrt(SquaredLength()); }
    constexpr float SquaredLength() const { return x * x + y * y + z * z + w * w; }
    // The unit vector in this direction, or zero when the length is at most 1e-5.
    Vector4 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? Vector4{x / length, y / length, z / length, w / length} : Vector4{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Length();
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
                a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
                a.w > b.w ? a.w : b.w};
    }
    // Per component a + (b - a) * clamp01(t), like the scalar Lerp.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    // current moved straight toward target by at most maxDistance, never past it.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistance);

    // Every component equal under engine::Approximately.
    static constexpr bool Approximately(Vector4 a, Vector4 b) {
        return engine::Approximately(a.x, b.x) && engine::Approximately(a.y, b.y) &&
               engine::Approximately(a.z, b.z) && engine::Approximately(a.w, b.w);
    }
    // Every component within an absolute tolerance.
    static constexpr bool Approximately(Vector4 a, Vector4 b, float tolerance) {
        return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance &&
               Abs(a.z - b.z) <= tolerance && Abs(a.w - b.w) <= tolerance;
    }

    constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
};

// "(x, y, z, w)" with each float in its shortest exact form; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Vector4 v);

} // namespace engine
