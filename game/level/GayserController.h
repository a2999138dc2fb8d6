#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

// A geyser of the track: it spouts on a timer (playTime on, stopTime off, after firstDelay) and
// hurts only while it spouts, until the character touches it; then it stays off for the level.
class GayserController : public engine::Component {
public:
    // Seconds of unscaled time before the first spout; a swapped-in geyser takes its
    // predecessor's.
    float firstDelay = 0;
    float stopTime = 1;
    float playTime = 1;
    bool stop = false;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Stops the geyser for good: pending play and stop calls then do nothing. Safe to repeat.
    void CloseGayser();

    engine::ParticleSystem* Particle() const { return particle_.Get(); }
    engine::BoxCollider* Collider() const { return boxCollider_.Get(); }

private:
    void FindParts();
    void PlayParticle();
    void StopParticle();

    engine::Ref<engine::ParticleSystem> particle_;
    engine::Ref<engine::BoxCollider> boxCollider_;
};
