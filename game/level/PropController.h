#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelManager;
namespace engine {
class Renderer;
}

// One environment theme: the props beside the track and how many and how far out they go.
struct PropData {
    // A label for the theme; nothing reads it.
    std::string environment;
    // Placed on the right and on the left of the track.
    std::vector<engine::Asset<engine::Template>> props;
    std::vector<engine::Asset<engine::Template>> propsLeft;
    // One box per template, same order.
    std::vector<engine::Bounds> propsBounds;
    std::vector<engine::Bounds> propsLeftBounds;
    // Props per level: x inclusive to y exclusive.
    engine::Vector2Int propCountRange;
    // Sideways distance from the track's centre line: x minimum, y maximum.
    engine::Vector2 propRange;

    // Fresh box lists from the templates as they are now.
    void CalculateBound();
};

// The road's look of a theme (the road shader's "_MinFogValue", "_FogStart" and "_FogEnd").
struct RoadData {
    engine::Asset<engine::Texture> texture;
    float fog = 0;
    float fogStart = 0;
    float fogEnd = 0;
};

struct WaterData {
    engine::Asset<engine::Texture> texture;
    float height = 0;
};

// Gives each level the look of its environment theme. The theme advances every
// `unlockLevelCount` levels and cycles; every theme but the first re-textures the road and
// the water and scatters props beside the track, at most one new prop a frame, each placed at
// random and retried further out when its box would touch the road, the finish or an earlier
// prop. The props' shared material follows the side chosen at the first wall, and the road
// changes during the bonus flight.
class PropController : public engine::Component {
public:
    static constexpr float DefaultMinFog = 0.15f;

    // Themes and props are applied at all (a debug option).
    bool propGenerationEnabled = true;
    int32_t unlockLevelCount = 0;
    // The level's water: its height is set per theme and props stand at its height.
    engine::Ref<engine::Object> water;
    // The themes with `isAB`, and without.
    std::vector<PropData> props;
    std::vector<PropData> propsOld;
    engine::Asset<engine::Material> angelMat;
    engine::Asset<engine::Material> demonMat;
    engine::Asset<engine::Material> neutralMat;
    // The shared material the props render with.
    engine::Asset<engine::Material> activeMat;
    std::vector<RoadData> roadAttributes;
    engine::Asset<engine::Material> roadMaterial;
    engine::Asset<engine::Texture> bonusGoodTexture;
    engine::Asset<engine::Texture> bonusBadTexture;
    engine::Asset<engine::Texture> defaultTexture;
    std::vector<WaterData> waterAttributes;
    // The two water surfaces; their shared material is re-textured.
    engine::Ref<engine::Renderer> waterMaterial;
    engine::Ref<engine::Renderer> waterMaterial2;
    engine::Asset<engine::Material> waterfallAngelMat;
    engine::Asset<engine::Material> waterfallDemonMat;
    engine::Asset<engine::Material> waterfallNeutralMat;
    engine::Asset<engine::Material> waterfallActiveMat;
    // Shown during the bonus flight of the angel or the devil goal.
    engine::Ref<engine::Object> bonusPropsGood;
    engine::Ref<engine::Object> bonusPropsBad;
    // The `props` themes and the road, water and waterfall changes; off: `propsOld` and the
    // props only.
    bool isAB = false;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    // At each level build: the previous props go and the level's theme is applied (level 1
    // is left as it is).
    void ResetEnvironmentObjects(int32_t levelNo);
    // The theme of a 1-based level number in the active theme list.
    int32_t ThemeOf(int32_t levelNo) const;
    // The spline of k holding track position t in [0, 1]; t = 1 stays on the last one.
    static int32_t SplineIndex(float t, int32_t k);

    void ChangeRoad(int32_t mult);
    void ChangeWater(int32_t mult);
    void ChangePropMaterial(bool isAngel);
    void ResetPropMaterial();
    void ChangeRoadBonus(bool isGood);
    void ReturnRoadBonus(bool isGood);
    // Recomputes the boxes of every `propsOld` theme; nothing calls it.
    void AbStateChange(int32_t abState);

    // The theme last applied; 0 before the first themed build.
    int32_t CurrentTheme() const { return theme_; }
    const std::vector<engine::Ref<engine::Object>>& CurrentProps() const { return currentProps_; }
    bool IsGenerating() const { return generation_.IsRunning(); }
    int32_t RoadLayer() const { return roadLayer_; }

private:
    const std::vector<PropData>& ActiveThemes() const { return isAB ? props : propsOld; }
    LevelManager* ActiveLevel() const;
    engine::Sequence GeneratePropsSequence(int32_t p);
    void StopGeneration();

    std::vector<engine::Ref<engine::Object>> currentProps_;
    engine::SequenceHandle generation_;
    int32_t roadLayer_ = 0;
    int32_t theme_ = 0;
};
