#pragma once

#include "engine/core/Component.h"

// A geyser of the track. Declared here with the least its obstacle needs; the geyser's cycle
// comes with its own work.
class GayserController : public engine::Component {
public:
    bool stop = false;

    // Shuts the geyser off for good; a repeated call does no harm.
    void CloseGayser() { stop = true; }
};
