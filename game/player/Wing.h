#pragma once

#include "engine/core/Component.h"

// The character's wings: open for the finish glide, shed their feathers as they carry.
class Wing : public engine::Component {
public:
    // Feathers remain.
    bool hasWing = false;

    virtual void ActivateWings() {}
    virtual void SetDuration(float /*duration*/) {}
    // One physics step of flapping.
    void UseWing() {}
    void StopWing() {}
    void Land(float /*time*/) {}
    void Fly(float /*time*/) {}
};
