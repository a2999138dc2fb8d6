#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

class FinishController;

// The world's sky, water and fog. For now it takes the level's reset and the finish area the
// finish water is placed by; the colour work comes with the environment theming.
class EnvironmentController : public engine::Component {
public:
    // Back to the neutral sky at the start of a level.
    void ResetSkybox();
    // Places the level's water by its finish area (null: no finish).
    void SetWater(FinishController* finishController);
    // Turns the scene's light straight down for the finish glide (skeleton).
    void SetDirectionalLight() {}

    int32_t SkyboxResets() const { return skyboxResets_; }
    FinishController* WaterFinish() const;

private:
    int32_t skyboxResets_ = 0;
    engine::Ref<FinishController> waterFinish_;
};
