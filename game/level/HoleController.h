#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

// A hole of the track (tagged "Hole"): its water follows the side chosen at the first wall and
// splashes where the character fell in.
class HoleController : public engine::Component {
public:
    engine::Asset<engine::Material> angelWater;
    engine::Asset<engine::Material> demonWater;
    // The water surface.
    engine::Ref<engine::Renderer> waterMesh;
    // The splash effect, switched on where the character went down.
    engine::Ref<engine::Object> splashParticle;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // The side choice: the water shows the other side's material (the angel side gets the devil
    // water), as the level's look wants the hole to stand out.
    void UpdateMaterial(bool isAngel);
    // After `delay` seconds of unscaled time, shows the splash at splashPos's x and z, keeping
    // the splash's own height. A hole without a splash object logs an error and shows nothing;
    // a negative or non-finite delay is an ArgumentError.
    void SplashWater(engine::Vector3 splashPos, float delay);
};
