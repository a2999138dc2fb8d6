#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

class FinishController;

// The world's sky, water and fog. For now it takes the level's reset and the finish area the
// finish water is placed by; the colour work comes with the environment theming.
class EnvironmentController : public engine::Component {
public:
    // The scene's directional light, announced by each new player (PlayerController.OnAwake).
    engine::Ref<engine::Object> directionalLight;

    void OnCreate() override;
    void OnDestroy() override;

    void SetLightTransform(engine::Object* directionalLightTransform);
    // Points the light straight down (90 degrees about x), for the finish glide.
    void SetDirectionalLight();

    // Back to the neutral sky at the start of a level.
    void ResetSkybox();
    // Places the level's water by its finish area (null: no finish).
    void SetWater(FinishController* finishController);

    int32_t SkyboxResets() const { return skyboxResets_; }
    FinishController* WaterFinish() const;

private:
    int32_t skyboxResets_ = 0;
    engine::Ref<FinishController> waterFinish_;
};
