#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnvironmentController;
namespace engine {
class Material;
}

// Lets the debug options recolour the level's shared materials (roads, waters, props) while
// the game runs. Those are assets, so a change would outlive the scene: the controller keeps
// copies taken at its first frame and puts their colours and road textures back when it goes.
// The active prop material is left as it is: the prop controller rewrites it at every build.
class ColorController : public engine::Component {
public:
    // --- set in the scene (shared material assets) ---
    engine::Asset<engine::Material> angelWater;
    engine::Asset<engine::Material> neutralWater;
    engine::Asset<engine::Material> devilWater;
    engine::Asset<engine::Material> finishWater;
    engine::Asset<engine::Material> road;
    engine::Asset<engine::Material> finishRoad;
    engine::Asset<engine::Material> activeProp;
    engine::Asset<engine::Material> propangel;
    engine::Asset<engine::Material> propneutral;
    engine::Asset<engine::Material> propdevil;

    // The environment controller on the same object, taken at the first frame.
    engine::Ref<EnvironmentController> environmentController;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Each writes the material's main colour at once; the water setters then hand the four
    // waters to the environment (SetColor). An unset material is logged and left alone.
    void SetRoadColor(engine::Color value);
    void SetFinishRoadColor(engine::Color value);
    void SetAngelWaterColor(engine::Color value);
    void SetDevilWaterColor(engine::Color value);
    void SetNeutralWaterColor(engine::Color value);
    void SetFinishWaterColor(engine::Color value);
    void SetPropAngelColor(engine::Color color);
    void SetPropDevilColor(engine::Color color);
    void SetPropNeutralColor(engine::Color color);
    void SetActivePropColor(engine::Color value);

    void RemoveRoadTexture();
    void SetDefaultRoadTexture();
    void RemoveFinishRoadTexture();
    void SetDefaultFinishRoadTexture();

    // The environment rebuilds its water colours from the four water materials and blends the
    // water to neutral.
    void SetColor();

    // Whether the first-frame copies exist.
    bool HasSavedState() const { return saved_; }

private:
    void Write(const engine::Asset<engine::Material>& material, const char* field, engine::Color value);
    engine::Material* Copy(const engine::Asset<engine::Material>& material) const;
    static void RestoreColor(const engine::Asset<engine::Material>& material, const engine::Material* copy);
    static void RestoreTexture(const engine::Asset<engine::Material>& material, const engine::Material* copy);

    // The saved state; null where the scene left a material unset.
    engine::Material* road_ = nullptr;
    engine::Material* finishRoad_ = nullptr;
    engine::Material* angelWater_ = nullptr;
    engine::Material* devilWater_ = nullptr;
    engine::Material* neutralWater_ = nullptr;
    engine::Material* finishWater_ = nullptr;
    engine::Material* propangel_ = nullptr;
    engine::Material* propneutral_ = nullptr;
    engine::Material* propdevil_ = nullptr;
    bool saved_ = false;
};
