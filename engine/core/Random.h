#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

// The live engine's shared generator (see RandomGenerator for the algorithm). Seeded from the
// engine settings; GetState / SetState let code draw a private sequence without disturbing it.
class Random {
public:
    // In [0, 1], both ends included.
    static float Value();
    // In [min, max); min, without a draw, when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // a + (b - a) * Value(): both ends included, the bounds in either order.
    static float Range(float a, float b);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();

    static void Seed(int32_t seed);
    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& state);
};

} // namespace engine
