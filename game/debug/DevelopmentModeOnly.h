#pragma once

#include "engine/core/Component.h"

// Keeps its object, and everything below it, out of a release run: at creation, when the engine
// is not a development build, it deactivates its own object, so nothing under it is created.
// Put it first on the root it guards.
class DevelopmentModeOnly : public engine::Component {
public:
    void OnCreate() override;
};
