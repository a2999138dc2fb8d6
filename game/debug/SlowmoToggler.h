#pragma once

#include "engine/core/Component.h"

// A debug toggle's target: the game at a quarter of its speed, or back to normal.
class SlowmoToggler : public engine::Component {
public:
    static constexpr float SlowScale = 0.25f;

    void Slowmo(bool slowmo);
};
