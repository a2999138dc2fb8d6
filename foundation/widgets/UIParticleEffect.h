#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace Pellarin::UI::Widgets {

// Plays every particle system under its object as one effect (the finish panels' confetti),
// with an optional delay before emission and an optional emission length. Stopping ends the
// emission only: particles already in the air live out their lifetime.
class UIParticleEffect : public engine::Component {
public:
    // Plays from now. Emission that is already running goes on; only the timer restarts.
    void Play();
    // Ends the play and the emission; emitted particles finish on their own.
    void Stop();

    bool IsPlayActive() const { return isPlayActive_; }
    bool IsParticleEmitting() const { return isParticleEmitting_; }

    void OnCreate() override;
    void OnEnable() override;
    void AfterUpdate() override;

    bool playOnEnable = false;
    float playDelay = 0.0f;       // game seconds from Play to the emission
    float playDuration = -1.0f;   // seconds of emission; 0 or less: until stopped

private:
    void StartEmission();
    void StopEmission();

    bool isPlayActive_ = false;
    bool isParticleEmitting_ = false;
    float playStartTime_ = 0.0f;
    // The object's own and its children's active systems, found at creation.
    std::vector<engine::Ref<engine::ParticleSystem>> allParticleSystems_;
};

} // namespace Pellarin::UI::Widgets
