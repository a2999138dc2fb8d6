#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstdint>

// A decoration bobbing up and down between its placed height and `range` above it.
class Cycle_moving : public engine::Component {
public:
    // Units per second.
    float movSpeed = 2;
    // Height of the bob.
    float range = 1;
    // Start height in percent of range; kept within [1, 100] at the first frame.
    float Phase = 0;
    // Current direction: +1 up, -1 down.
    int32_t n = 1;

    void OnFirstFrame() override;
    void Update() override;

    // The placed world position, and the start height above it, taken at the first frame.
    engine::Vector3 StartPosition() const { return startPosition_; }
    float StartPhase() const { return startPhase_; }

private:
    engine::Vector3 startPosition_;
    float startPhase_ = 0;
};
