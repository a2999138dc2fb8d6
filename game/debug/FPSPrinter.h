#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Label;
}

// Writes the average frame rate since start and this frame's rate into the text on its object:
// "<average> FPS  <instantaneous>".
class FPSPrinter : public engine::Component {
public:
    int32_t avgFrameRate = 0;

    void OnFirstFrame() override;
    void Update() override;

    // Frames over game time, truncated; 0 while no game time has passed, or when the quotient
    // is not a finite number, which has no integer value.
    static int32_t AverageFrameRate(int64_t frameCount, double gameTime);

private:
    engine::Ref<engine::Label> text_;
};
