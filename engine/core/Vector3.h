#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector2.h"

#include <cmath>
#include <iosfwd>

namespace engine {

// A 3D vector or point. Axes: x right, y up, z forward (left-handed); Cross(Right, Up) is
// Forward. Value semantics as described in Vector2.h.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 xy, float z_ = 0.0f) : x(xy.x), y(xy.y), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Component by index, 0 to 2; any other index throws ArgumentError.
    float operator[](int index) const;
    float& operator[](int index);

    // Planar views: (x, y) and the ground plane (x, z).
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector2 XZ() const { return {x, z}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    // The unit vector in this direction, or zero when the length is at most 1e-5.
    Vector3 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Length();
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees in [-180, 180], positive when turning from -> to is a positive turn about
    // axis (Forward to Right is +90 about Up). Only the side of axis matters, not its length.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The part of v along onNormal (any length); zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v without its part along planeNormal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // current's direction turned toward target's by at most maxRadians (reaching it when the
    // angle is smaller) and its length moved toward target's by at most maxMagnitudeDelta, so a
    // delta of 0 keeps the length. A negative maxRadians turns away. When either vector is
    // (nearly) zero this is MoveTowards(current, target, maxMagnitudeDelta).
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians,
                                 float maxMagnitudeDelta);
    // current moved straight toward target by at most maxDistance, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // v shortened to maxLength when longer; a negative maxLength counts as 0.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Per component a + (b - a) * clamp01(t), like the scalar Lerp.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    // Every component equal under engine::Approximately.
    static constexpr bool Approximately(Vector3 a, Vector3 b) {
        return engine::Approximately(a.x, b.x) && engine::Approximately(a.y, b.y) &&
               engine::Approximately(a.z, b.z);
    }
    // Every component within an absolute tolerance.
    static constexpr bool Approximately(Vector3 a, Vector3 b, float tolerance) {
        return Abs(a.x - b.x) <= tolerance && Abs(a.y - b.y) <= tolerance &&
               Abs(a.z - b.z) <= tolerance;
    }

    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
};

// "(x, y, z)" with each float in its shortest exact form; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Vector3 v);

} // namespace engine
