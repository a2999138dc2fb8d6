#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// Reused particle effects, played where an item was collected.
class ParticlePool : public engine::Component {
public:
    void PlayParticle(engine::Vector3 /*position*/) {}
};
