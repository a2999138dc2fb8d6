#pragma once

#include "engine/core/Component.h"
#include "engine/promise/Promise.h"

// What the city map asks of the new-map transition screen, a retention feature the game never
// includes: the map holds a scene reference of this type (the screen's object is inactive until
// it shows, so no singleton lookup would find it).
class NewMapsScreenHook : public engine::Component {
public:
    // The full-screen input blocker goes up for the move to the next map.
    virtual void SetBlockerEnabled() = 0;
    // The side's clouds close over the map; resolves once they cover it.
    virtual engine::Promise<> ShowClouds(bool isAngel) = 0;
    // The clouds open and the screen hides with its blocker; resolves once it is gone.
    virtual engine::Promise<> Hide(bool isAngel) = 0;
};
