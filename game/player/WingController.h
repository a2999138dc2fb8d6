#pragma once

#include "engine/core/Component.h"

class Wing;

// The character's wings per tier; the active one for a side.
class WingController : public engine::Component {
public:
    // The first active wing of the side, its duration set; false when none is active.
    bool GetActiveWing(bool /*isAngel*/, Wing*& wing) {
        wing = nullptr;
        return false;
    }
};
