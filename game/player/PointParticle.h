#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Animator;
class Label;
} // namespace engine

// The floating number over the character: the points of the last pickup, or the running combo
// sum.
class PointParticle : public engine::Component {
public:
    static constexpr const char* Plus = "+";
    static constexpr const char* Point = "Point";
    static constexpr const char* PointNeg = "PointNeg";
    static constexpr const char* Miss = "Miss";
    static constexpr const char* MissLeft = "MissLeft";

    engine::Ref<engine::Label> pointText;
    engine::Ref<engine::Animator> animator;

    // Shows |point| and plays "Point" for a gain, "PointNeg" for anything else (0 included).
    void UpdatePoint(int32_t point);
};
