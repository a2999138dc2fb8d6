// The colour controller on the shipped materials: an environment object as the game scene has
// it, with the level water, stepped by hand.

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/debug/ColorController.h"
#include "game/level/EnvironmentController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::Material;

constexpr double kFrame = 0.1;

// Throws when a material cannot be loaded, so the rig is never wired with null. Repeated calls
// with one name reach the same shared material: the restore test reads changes made through the
// controller back through a new call.
engine::Asset<Material> Shipped(const std::string& name) {
    const std::string path = "Environment/Materials/" + name;
    Material* material = engine::Resources::Load<Material>(path);
    if (material == nullptr) throw engine::ContentError(path + " is missing");
    return engine::Asset<Material>(material, path);
}

// Both controllers sit on one object. The rig does not set the colour controller's link to the
// environment controller, which is found by the end of the first step. The two are given the same
// four water materials, so a colour set through one can reach the other.
class ColorRig {
public:
    ColorRig() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(settings);
        object = &engine::Object::Create("EnvironmentController");
        environment = &object->AddComponent<EnvironmentController>();
        environment->neutralMaterialWater = Shipped("WaterNeutral");
        environment->angelMaterialWater = Shipped("WaterAngel");
        environment->demonMaterialWater = Shipped("WaterDemon");
        environment->finishMaterialWater = Shipped("WaterFinish");
        engine::Object& water = engine::Object::Create("LevelWater");
        water.SetParent(object);
        levelWater = &water.AddComponent<engine::MeshRenderer>();
        levelWater->SetSharedMaterial(Shipped("LevelWater").Get());
        environment->waterRenderer = levelWater;

        colors = &object->AddComponent<ColorController>();
        colors->angelWater = Shipped("WaterAngel");
        colors->neutralWater = Shipped("WaterNeutral");
        colors->devilWater = Shipped("WaterDemon");
        colors->finishWater = Shipped("WaterFinish");
        colors->road = Shipped("Road");
        colors->finishRoad = Shipped("FinishRoad");
        colors->activeProp = Shipped("PropActive");
        colors->propangel = Shipped("PropAngel");
        colors->propneutral = Shipped("PropNeutral");
        colors->propdevil = Shipped("PropDemon");
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // Declared before the engine, so it is built first and destroyed last, and is in place for
    // start-up and shutdown too.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* object = nullptr;
    EnvironmentController* environment = nullptr;
    engine::MeshRenderer* levelWater = nullptr;
    ColorController* colors = nullptr;
};

// The materials are shared assets, so colours set for a trial would outlive the controller if it
// did not put the saved ones back when destroyed. The active prop is the exception and stays red.
TEST(ColorControllerTest, RoadTexturesAndColoursComeBackOnDestroyButTheActivePropDoesNot) {
    ColorRig rig;
    ASSERT_TRUE(rig.colors->HasSavedState());
    EXPECT_EQ(rig.colors->environmentController.Get(), rig.environment);
    Material& road = *rig.colors->road;
    Material& finishRoad = *rig.colors->finishRoad;
    engine::Texture* roadTexture = road.MainTexture();
    engine::Texture* finishTexture = finishRoad.MainTexture();
    // Without a texture to begin with, the null check after the removal would prove nothing.
    ASSERT_NE(roadTexture, nullptr);
    ASSERT_NE(finishTexture, nullptr);
    const Color roadColor = road.GetColor();
    const Color angelWater = rig.colors->angelWater->GetColor();
    const Color propDevil = rig.colors->propdevil->GetColor();

    rig.colors->RemoveRoadTexture();
    EXPECT_EQ(road.MainTexture(), nullptr);
    rig.colors->SetDefaultRoadTexture();
    EXPECT_EQ(road.MainTexture(), roadTexture);

    const Color red(1, 0, 0, 1);
    // Both road textures come off again after the explicit restore above, so that the destruction
    // alone has to bring them back.
    rig.colors->RemoveRoadTexture();
    rig.colors->RemoveFinishRoadTexture();
    rig.colors->SetRoadColor(red);
    rig.colors->SetAngelWaterColor(red);
    rig.colors->SetPropDevilColor(red);
    rig.colors->SetActivePropColor(red);
    EXPECT_EQ(road.GetColor(), red);
    EXPECT_EQ(rig.colors->propdevil->GetColor(), red);

    rig.colors->Destroy();
    // The results are read after a frame, once the destruction has been carried out. road and
    // finishRoad refer to the materials, not to the component, and stay usable.
    rig.Step();
    EXPECT_EQ(road.MainTexture(), roadTexture);
    EXPECT_EQ(finishRoad.MainTexture(), finishTexture);
    EXPECT_EQ(road.GetColor(), roadColor);
    EXPECT_EQ(Shipped("WaterAngel")->GetColor(), angelWater);
    EXPECT_EQ(Shipped("PropDemon")->GetColor(), propDevil);
    EXPECT_EQ(Shipped("PropActive")->GetColor(), red);
}

// Setting a water colour makes the environment controller read its slots anew from the materials
// and give the level water a new copy. The pink must turn up in the angel slot, while the neutral
// slot keeps the value of its own material.
TEST(ColorControllerTest, AWaterColourRebuildsTheEnvironmentsWaterAndBlendsItToNeutral) {
    ColorRig rig;
    // The level shows the angel water when the colour changes.
    rig.environment->WaterColorChange(EnvironmentController::Angel, 0);
    Material* water = rig.levelWater->SharedMaterial();
    ASSERT_NE(water, nullptr);
    const Color angelDepth = rig.environment->SlotColor(EnvironmentController::Depthcolor, EnvironmentController::Angel);
    // The zero duration above applied the change at once, without a step, so the water already has
    // the angel depth.
    ASSERT_EQ(water->GetColor(EnvironmentController::Depthcolor), angelDepth);

    const Color pink(1, 0.4f, 0.7f, 1);
    rig.colors->SetAngelWaterColor(pink);
    EXPECT_EQ(rig.environment->SlotColor(EnvironmentController::Color, EnvironmentController::Angel), pink);
    // The other slots are read again from their own materials.
    const Color neutralDepth = rig.environment->SlotColor(EnvironmentController::Depthcolor, EnvironmentController::Neutral);
    EXPECT_EQ(neutralDepth, Shipped("WaterNeutral")->GetColor(EnvironmentController::Depthcolor));

    // Three seconds to neutral, on the level water's new copy.
    water = rig.levelWater->SharedMaterial();
    // At 1.5 s the blend is half done and the depth is not neutral yet. The 16 frames after it
    // reach 3.1 s, one frame past the end, which leaves room for rounding in sums of 0.1.
    rig.Step(15);
    EXPECT_NE(water->GetColor(EnvironmentController::Depthcolor), neutralDepth);
    rig.Step(16);
    EXPECT_EQ(water->GetColor(EnvironmentController::Depthcolor), neutralDepth);
}

// Neither materials nor an environment controller are set here, so both setters meet nulls: they
// must not throw, and something must have been logged.
TEST(ColorControllerTest, WithoutItsEnvironmentTheWaterSetterOnlyWarns) {
    engine::LogCapture log;
    engine::Engine engine;
    ColorController& colors = engine::Object::Create("Colours").AddComponent<ColorController>();
    engine.Step(kFrame);
    EXPECT_NO_THROW(colors.SetAngelWaterColor(Color(1, 1, 1, 1)));
    EXPECT_NO_THROW(colors.SetDefaultRoadTexture());
    EXPECT_FALSE(log.IsQuiet());
}

} // namespace
