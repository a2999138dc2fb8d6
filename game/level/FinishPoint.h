#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
}

// A slot of the finish chart and its coin multiplier.
class GoldCollector : public engine::Component {
public:
    int32_t multiplier = 1;
};

// A landing slot of the finish chart; the glide's landing calls Land on the slot it came down on.
class FinishPoint : public engine::Component {
public:
    // The multiplier slot this point belongs to.
    engine::Ref<GoldCollector> goldCollector;
    // The burst played on landing.
    engine::Ref<engine::ParticleSystem> particleSystem;

    // Moves the burst onto the point and plays it.
    void Land();
    // The multiplier of the slot; 1 without a collector.
    int32_t Multiplier() const;
    int32_t LandCount() const { return landCount_; }

private:
    int32_t landCount_ = 0;
};
