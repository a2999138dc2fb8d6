#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The balance-board tilt of the character. For now it holds the tilt sensitivity the gameplay
// controller hands down and the events the HUD's balance bar listens to; the board itself
// comes with the falling and balance work.
class PlayerRotation : public engine::Component {
public:
    // Degrees of tilt per unit of drag on a balance board; the gameplay controller writes the
    // active settings' balanceSensitivity here for every new level.
    float rotationSensitivity = 24.0f;

    // Boarding (true) or leaving (false); the character's sideways position on the board; a fall
    // off it (true: to the left). The player controller listens.
    engine::Event<bool> OnBoard;
    engine::Event<float> SetPosition;
    engine::Event<bool> OnFall;

    // True when the character steps onto a balance board, false when it leaves.
    static inline engine::Event<bool> BarActive;
    // Every balance update, the tilt as bar degrees.
    static inline engine::Event<float> SetBarUI;
};
