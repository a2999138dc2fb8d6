#pragma once

#include "engine/core/Component.h"

// Switches on the depth texture of the camera on its object (the water shader reads it).
class EnableDepthTexture : public engine::Component {
public:
    void OnFirstFrame() override;
};
