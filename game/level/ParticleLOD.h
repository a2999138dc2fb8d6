#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Object;
class ParticleSystem;
class ParticleSystemRenderer;
}

// An effect that stays stopped and hidden until the game camera comes within loadDistance,
// then plays for good. The distance is tested only every few frames (an interval drawn once in
// [6, 9], so that many such effects spread their tests), and never on a device whose frame-rate
// test failed: there the effect never shows.
class ParticleLOD : public engine::Component {
public:
    float loadDistance = 40;

    void OnFirstFrame() override;
    void Update() override;

    // Frames between two distance tests.
    int32_t Frame() const { return frame_; }
    // Started, or never will be: no more tests.
    bool IsDone() const { return enabled_; }

private:
    // The game camera's object, or null when the scene has no camera rig (yet).
    static engine::Object* GameCamera();

    engine::Ref<engine::Object> camera_;
    engine::Ref<engine::ParticleSystem> particleSystem_;
    engine::Ref<engine::ParticleSystemRenderer> particleSystemRenderer_;
    int32_t frame_ = 6;
    bool enabled_ = false;
};
