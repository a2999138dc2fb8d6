#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FinishController;
namespace engine {
class Material;
class Renderer;
}

// The world's mood: sky, water and fog start neutral at each level, take the side's look at
// the first wall, bonus and fever variants while those stages run and the finish look on the
// finish road. Eight colour sets, each read once from a sky and a water source material; the
// changes are short colour tweens on private copies, so the sources are never touched.
class EnvironmentController : public engine::Component {
public:
    // Colour slots.
    static constexpr int32_t Neutral = 0;
    static constexpr int32_t Angel = 1;
    static constexpr int32_t Demon = 2;
    static constexpr int32_t Finish = 3;
    static constexpr int32_t BonusGood = 4;
    static constexpr int32_t BonusBad = 5;
    static constexpr int32_t FeverGood = 6;
    static constexpr int32_t FeverBad = 7;
    static constexpr int32_t SlotCount = 8;

    static constexpr std::string_view Skycolor = "_SkyColor";
    static constexpr std::string_view Equatorcolor = "_EquatorColor";
    static constexpr std::string_view Groundcolor = "_GroundColor";
    static constexpr std::string_view HColor = "_HColor";
    static constexpr std::string_view Color = "_Color";
    static constexpr std::string_view Depthcolor = "_DepthColor";
    static constexpr std::string_view RimColor = "_RimColor";
    static constexpr std::string_view SColor = "_SColor";

    float changeTime = 0.5f;
    // The scene's directional light, announced by each new player (PlayerController.OnAwake).
    engine::Ref<engine::Object> directionalLight;
    engine::Asset<engine::Material> neutralMaterialSky;
    engine::Asset<engine::Material> angelMaterialSky;
    engine::Asset<engine::Material> demonMaterialSky;
    engine::Ref<engine::Renderer> waterRenderer;
    engine::Ref<engine::Renderer> finishWaterRenderer;
    engine::Ref<engine::Renderer> bonusWaterRenderer;
    engine::Asset<engine::Material> neutralMaterialWater;
    engine::Asset<engine::Material> angelMaterialWater;
    engine::Asset<engine::Material> demonMaterialWater;
    engine::Asset<engine::Material> finishMaterialWater;
    engine::Asset<engine::Material> finishMaterialSky;
    engine::Color finishFogColor;
    engine::Ref<engine::Object> levelWater;
    engine::Ref<engine::Object> finishWater;
    float finishWaterDepth = 0;
    float levelWaterDepth = 0;
    engine::Asset<engine::Material> bonusSkyGood;
    engine::Asset<engine::Material> bonusSkyBad;
    engine::Asset<engine::Material> bonusWaterBad;
    engine::Asset<engine::Material> bonusWaterGood;
    engine::Color bonusFogGood;
    engine::Color bonusFogBad;
    engine::Asset<engine::Material> feverSkyGood;
    engine::Asset<engine::Material> feverSkyBad;
    engine::Asset<engine::Material> feverWaterBad;
    engine::Asset<engine::Material> feverWaterGood;
    engine::Color feverFogGood;
    engine::Color feverFogBad;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    // Back to the neutral sky, water and fog at once; at each level build.
    void ResetSkybox();
    // Places the level's and the finish's water sheets by the level's finish area.
    void SetWater(FinishController* finishController);

    void UpdateEnvironment(bool isGood);
    void UpdateSkybox(bool isGood);
    void ChangeBonusEnvironment(bool isGood);
    void ReturnBonusEnvironment(bool isGood);
    void FeverChanges(bool isGood);
    // The finish look, 1.5 s (unscaled) after the finish road begins; the points are not used.
    void SetFinishSky(int32_t x);
    void SetFinishWaterLevel(int32_t /*obj*/) {}

    // Sky colours to a slot over `time` seconds; at once for 0, which also sets the neutral
    // fog whatever the slot.
    void SkyboxColorChange(int32_t newSky, float time);
    // The level water's colours to a slot over `time` (the finish water's at once).
    void WaterColorChange(int32_t newWater, float time);

    void SetLightTransform(engine::Object* directionalLightTransform);
    // Points the light straight down (90 degrees about x), for the finish glide.
    void SetDirectionalLight();

    // --- debug ---
    // New water sources for slots 0 to 3, read again, and the water eased to neutral in 3 s.
    void UpdateWaterColor(engine::Material* neutral, engine::Material* angel, engine::Material* demon,
                          engine::Material* finish);
    void SetFogColors(engine::Color color);
    void ResetFogColors();
    void SetFinishFogColor(engine::Color value);
    void ResetFinishFogColor();

    // The slot the sky was last sent to; -1 before the first change.
    int32_t SkySlot() const { return skySlot_; }
    engine::Color FogNeutral() const { return fogNeutral_; }
    engine::Color FogAngel() const { return fogAngel_; }
    engine::Color FogDemon() const { return fogDemon_; }
    // The colour a slot holds for a sky or water property (as read at the last initialisation).
    engine::Color SlotColor(std::string_view property, int32_t slot) const;

private:
    using Colors = std::array<engine::Color, SlotCount>;

    void Initialise();
    void ReadSlot(int32_t slot, const engine::Asset<engine::Material>& sky,
                  const engine::Asset<engine::Material>& water, std::vector<std::string>& missing);
    const Colors* ColorsOf(std::string_view property) const;
    // The renderer's material, made its own on first use; null without renderer or material.
    engine::Material* WaterOf(const engine::Ref<engine::Renderer>& renderer) const;
    void SetWaterColors(engine::Material* water, int32_t slot, bool all) const;
    void SetRimColors(engine::Material* water, int32_t slot) const;
    static void CheckSlot(int32_t slot, const char* what);

    Colors skyColor_{}, equatorColor_{}, groundColor_{};
    Colors hColor_{}, color_{}, depthColor_{}, rimColor_{}, sColor_{};
    engine::Color fogNeutral_{0.44f, 0.54f, 0.98f, 1};
    engine::Color fogAngel_{0.42f, 0.89f, 1.0f, 1};
    engine::Color fogDemon_{0.83f, 0.39f, 0.72f, 1};
    engine::Color savedFogNeutral_{0.44f, 0.54f, 0.98f, 1};
    engine::Color savedFogAngel_{0.42f, 0.89f, 1.0f, 1};
    engine::Color savedFogDemon_{0.83f, 0.39f, 0.72f, 1};
    engine::Color savedFinishFogColor_;
    bool initialised_ = false;
    int32_t skySlot_ = -1;
};
