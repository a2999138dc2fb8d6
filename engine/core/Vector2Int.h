#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <iosfwd>

namespace engine {

// A 2D integer vector: grid cells, pixel sizes. Arithmetic wraps like 32-bit two's complement
// instead of overflowing, so no input is undefined behaviour. == is exact.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // From a float vector by the saturating conversions of Math.h (halves to even for Round).
    static Vector2Int RoundToInt(Vector2 v) { return {engine::RoundToInt(v.x), engine::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {engine::FloorToInt(v.x), engine::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {engine::CeilToInt(v.x), engine::CeilToInt(v.y)}; }

    // Euclidean length and distance, computed in double so that no sum overflows.
    float Length() const;
    static float Distance(Vector2Int a, Vector2Int b);
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {Mul(a.x, b.x), Mul(a.y, b.y)}; }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }

    constexpr Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    constexpr Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    constexpr Vector2Int& operator*=(int32_t s) { return *this = *this * s; }

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {Sub(a.x, b.x), Sub(a.y, b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int v) { return {Sub(0, v.x), Sub(0, v.y)}; }
    friend constexpr Vector2Int operator*(Vector2Int v, int32_t s) { return {Mul(v.x, s), Mul(v.y, s)}; }
    friend constexpr Vector2Int operator*(int32_t s, Vector2Int v) { return {Mul(v.x, s), Mul(v.y, s)}; }

private:
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
};

// "(x, y)"; for test messages and logs.
std::ostream& operator<<(std::ostream& out, Vector2Int v);

} // namespace engine
