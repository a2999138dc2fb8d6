/*
 * Checks how the environment controller changes sky, water and fog colours when gameplay events
 * arrive, and how long each change takes. EnvRig builds a whole environment in code, giving each
 * source material colours that encode its slot and property, so a single comparison tells which
 * slot a surface shows. Tests raise static events or call the controller directly, check what
 * changes at once, then step the engine until the blends end. The render settings are global, so
 * each test starts from a rig or engine of its own.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/level/EnableDepthTexture.h"
#include "game/level/EnvironmentController.h"
#include "game/level/FinishController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::Color;
using engine::Material;
using engine::Object;
using engine::RenderSettings;
using Env = EnvironmentController;

// Waits below are multiples of this frame, chosen to fall a little before or after the moment
// under test.
constexpr double kFrame = 0.05;
// The position in these two arrays is the property number used for colours: sky properties take 0
// to 2 and water properties 3 to 7. Reordering an array changes the colours on both the source and
// the expected side, but RimAt relies on the rim colours staying at 6 and 7.
const std::string_view kSky[] = {Env::Skycolor, Env::Equatorcolor, Env::Groundcolor};
// The first three are the colours that blend on the level water. The last two are set apart
// because some events change them at once while the others are still blending.
const std::string_view kWater[] = {Env::HColor, Env::Color, Env::Depthcolor, Env::RimColor, Env::SColor};

// A colour no other slot or property shares.
Color SlotColor(int slot, int property) { return Color(slot / 10.0f, property / 10.0f, 0.5f, 1); }

// The array's length picks the overload: three properties make a sky material, five a water
// material. SlotColor(2, 1) is (0.2, 0.1, 0.5), which no other slot or property produces, so a
// mix-up cannot pass by chance.
engine::Asset<Material> Source(const std::string& name, int slot, const std::string_view (&properties)[3]) {
    Material* material = Material::Create(name, "Sky");
    for (int p = 0; p < 3; ++p) material->SetColor(properties[p], SlotColor(slot, p));
    return engine::Asset<Material>(material, name);
}
engine::Asset<Material> Source(const std::string& name, int slot, const std::string_view (&properties)[5]) {
    Material* material = Material::Create(name, "Water");
    for (int p = 0; p < 5; ++p) material->SetColor(properties[p], SlotColor(slot, 3 + p));
    return engine::Asset<Material>(material, name);
}

// The environment with sixteen source materials made in code, a scene sky and three water
// renderers, stepped through its first frame.
class EnvRig {
public:
    EnvRig() {
        // The engine comes first, since the materials, objects and render settings below are made
        // while it is running.
        engine = std::make_unique<engine::Engine>();
        sceneSky = Material::Create("SceneSky", "Sky");
        sceneSky->SetColor(Env::Skycolor, Color(1, 1, 1, 1));
        RenderSettings::SetSkybox(sceneSky);
        env = &Object::Create("Environment").AddComponent<EnvironmentController>();
        // The second argument has to match the controller's slot numbers, because tests compare
        // surfaces with SlotColor(Env::Demon, ...) and the like. All materials are assigned before
        // the first step, in which the controller takes its starting look from them.
        env->neutralMaterialSky = Source("SkyNeutral", 0, kSky);
        env->angelMaterialSky = Source("SkyAngel", 1, kSky);
        env->demonMaterialSky = Source("SkyDemon", 2, kSky);
        env->finishMaterialSky = Source("SkyFinish", 3, kSky);
        env->bonusSkyGood = Source("SkyBonusGood", 4, kSky);
        env->bonusSkyBad = Source("SkyBonusBad", 5, kSky);
        env->feverSkyGood = Source("SkyFeverGood", 6, kSky);
        env->feverSkyBad = Source("SkyFeverBad", 7, kSky);
        env->neutralMaterialWater = Source("WaterNeutral", 0, kWater);
        env->angelMaterialWater = Source("WaterAngel", 1, kWater);
        env->demonMaterialWater = Source("WaterDemon", 2, kWater);
        env->finishMaterialWater = Source("WaterFinish", 3, kWater);
        env->bonusWaterGood = Source("WaterBonusGood", 4, kWater);
        env->bonusWaterBad = Source("WaterBonusBad", 5, kWater);
        env->feverWaterGood = Source("WaterFeverGood", 6, kWater);
        env->feverWaterBad = Source("WaterFeverBad", 7, kWater);
        env->finishFogColor = Color(1, 0.7f, 0.4f, 1);
        env->bonusFogGood = Color(0.1f, 0.1f, 0.1f, 1);
        env->bonusFogBad = Color(0.2f, 0.2f, 0.2f, 1);
        env->feverFogGood = Color(0.3f, 0.3f, 0.3f, 1);
        env->feverFogBad = Color(0.4f, 0.4f, 0.4f, 1);
        for (const char* name : {"LevelWater", "FinishWater", "BonusWater"}) {
            auto& renderer = Object::Create(name).AddComponent<engine::MeshRenderer>();
            Material* shared = Material::Create(std::string(name) + "Material", "Water");
            // Black is a colour no slot uses, so a later test can tell whether a shared material
            // was written to.
            shared->SetColor(Env::HColor, Color(0, 0, 0, 1));
            renderer.SetSharedMaterial(shared);
            sharedWaters.push_back(shared);
            renderers.push_back(&renderer);
        }
        // The order of the names above fixes the indices used by Water and WaterAt: 0 is the level
        // water, 1 the finish water and 2 the bonus water.
        env->waterRenderer = *renderers[0];
        env->finishWaterRenderer = *renderers[1];
        env->bonusWaterRenderer = *renderers[2];
        engine->Step(kFrame);
    }

    void Run(double seconds) {
        // The small margin stops rounding in the summed time from adding a frame: Run(0.55) plays
        // exactly 11 frames.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine->Step(kFrame);
    }
    // Looked up anew on each call, since the controller replaces the skybox and can replace a
    // water material too.
    Material* Sky() const { return RenderSettings::Skybox(); }
    Material* Water(size_t index) const { return renderers[index]->SharedMaterial(); }
    // True only when the three colours match exactly, so a blend that is still under way counts as
    // not there.
    bool SkyAt(int slot) const {
        for (int p = 0; p < 3; ++p)
            if (Sky()->GetColor(kSky[p]) != SlotColor(slot, p)) return false;
        return true;
    }
    // The first `count` water colours of a surface at a slot.
    bool WaterAt(size_t index, int slot, int count = 3) const {
        for (int p = 0; p < count; ++p)
            if (Water(index)->GetColor(kWater[p]) != SlotColor(slot, 3 + p)) return false;
        return true;
    }
    // Rim colours are properties 6 and 7, the last two water entries after the offset of 3.
    bool RimAt(size_t index, int slot) const {
        return Water(index)->GetColor(Env::RimColor) == SlotColor(slot, 6) &&
               Water(index)->GetColor(Env::SColor) == SlotColor(slot, 7);
    }

    std::unique_ptr<engine::Engine> engine;
    EnvironmentController* env = nullptr;
    Material* sceneSky = nullptr;
    std::vector<Material*> sharedWaters;
    std::vector<engine::MeshRenderer*> renderers;
};

} // namespace

TEST(Environment, StartsNeutralWithTheFogDistancesOnCopies) {
    EnvRig rig;
    EXPECT_EQ(rig.env->SkySlot(), Env::Neutral);
    EXPECT_TRUE(rig.SkyAt(Env::Neutral));
    EXPECT_TRUE(rig.WaterAt(0, Env::Neutral, 5));
    EXPECT_TRUE(rig.WaterAt(1, Env::Neutral));
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->FogNeutral());
    EXPECT_EQ(RenderSettings::FogStartDistance(), 50);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 150);
    // The controller works on its own copies; blending on the scene's materials would change them
    // for everything else that shares them.
    EXPECT_NE(rig.Sky(), rig.sceneSky);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(rig.Water(i), rig.sharedWaters[i]);
}

TEST(Environment, EveryEventTakesItsSlotFogAndWater) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        int slot;
        Color fog;
        float fogStart;
        float fogEnd;
        bool bonusWater; // the bonus water's five colours at once
        bool rim;        // the level water's rim colours at once
    };
    const Color angel(0.42f, 0.89f, 1.0f, 1), demon(0.83f, 0.39f, 0.72f, 1);
    // Wall events leave the bonus water and the rim alone, a bonus start changes only the bonus
    // water at once, a fever start only the rim, and both kinds of end change both. An end returns
    // to the side's own slot, so a good bonus end leads to Angel and a bad fever end to Demon.
    const Case table[] = {
        {"wall, angel", [] { WallTriggerEventSender::Triggered.Raise(true); }, Env::Angel, angel, 50, 150, false, false},
        {"wall, devil", [] { WallTriggerEventSender::Triggered.Raise(false); }, Env::Demon, demon, 50, 150, false, false},
        {"bonus, good", [] { PlayerController::OnBonusStart.Raise(true); }, Env::BonusGood, {0.1f, 0.1f, 0.1f, 1}, 50, 60, true, false},
        {"bonus, bad", [] { PlayerController::OnBonusStart.Raise(false); }, Env::BonusBad, {0.2f, 0.2f, 0.2f, 1}, 50, 60, true, false},
        {"bonus end, good", [] { PlayerController::OnBonusEnd.Raise(true); }, Env::Angel, angel, 50, 150, true, true},
        {"fever, good", [] { PlayerController::OnFeverStart.Raise(true); }, Env::FeverGood, {0.3f, 0.3f, 0.3f, 1}, 25, 50, false, true},
        {"fever, bad", [] { PlayerController::OnFeverStart.Raise(false); }, Env::FeverBad, {0.4f, 0.4f, 0.4f, 1}, 25, 50, false, true},
        {"fever end, bad", [] { PlayerController::OnFeverEnd.Raise(false); }, Env::Demon, demon, 50, 150, true, true},
    };
    for (const Case& each : table) {
        // A new rig for each row, so that colours left by the row before cannot satisfy a check.
        EnvRig rig;
        each.raise();
        EXPECT_EQ(RenderSettings::FogColor(), each.fog) << each.name;
        EXPECT_EQ(RenderSettings::FogStartDistance(), each.fogStart) << each.name;
        EXPECT_EQ(RenderSettings::FogEndDistance(), each.fogEnd) << each.name;
        EXPECT_TRUE(rig.WaterAt(1, each.slot)) << each.name << ": the finish water at once";
        // Compared with the flag rather than just expected true, so a row marked false also fails
        // if that surface changes too early.
        EXPECT_EQ(rig.WaterAt(2, each.slot, 5), each.bonusWater) << each.name;
        EXPECT_EQ(rig.RimAt(0, each.slot), each.rim) << each.name;
        EXPECT_FALSE(rig.SkyAt(each.slot)) << each.name << ": the sky blends";
        // The blends take over one frame but no more than these 11, after which sky and level
        // water have to match the slot exactly.
        rig.Run(0.55);
        EXPECT_TRUE(rig.SkyAt(each.slot)) << each.name;
        EXPECT_TRUE(rig.WaterAt(0, each.slot)) << each.name;
        EXPECT_EQ(rig.env->SkySlot(), each.slot) << each.name;
    }
}

TEST(Environment, TheFinishLookWaitsRealSecondsWhateverTheTimeScale) {
    EnvRig rig;
    // At a quarter speed the 1.4 s below are only 0.35 s of game time. A wait counted in game time
    // would still be running after 1.55 s, so the change seen there shows that the wait uses real
    // time.
    engine::Time::SetScale(0.25f);
    PlayerController::OnFinishStarted.Raise(12);
    rig.Run(1.4);
    EXPECT_TRUE(rig.SkyAt(Env::Neutral));
    EXPECT_TRUE(rig.WaterAt(1, Env::Neutral));
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->FogNeutral());
    rig.Run(0.15);
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->finishFogColor);
    EXPECT_TRUE(rig.WaterAt(1, Env::Finish));
    // When the wait ends, fog and finish water jump to the finish look, while the sky only begins
    // to blend.
    EXPECT_FALSE(rig.SkyAt(Env::Finish));
    // The blend itself runs on game time: 1 s at a quarter speed.
    rig.Run(4.1);
    EXPECT_TRUE(rig.SkyAt(Env::Finish));
    EXPECT_TRUE(rig.WaterAt(0, Env::Finish));

    // The next level starts neutral at once.
    rig.env->ResetSkybox();
    // No frame is stepped between the reset and these checks, so the reset has to write the
    // colours itself instead of starting a blend.
    EXPECT_TRUE(rig.SkyAt(Env::Neutral));
    EXPECT_TRUE(rig.WaterAt(0, Env::Neutral, 5));
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->FogNeutral());
}

TEST(Environment, AChangeAtTimeZeroSetsTheNeutralFogWhateverTheSlot) {
    EnvRig rig;
    // Moves the fog off neutral first; otherwise the check after the timed change would pass even
    // if that change left the fog alone.
    rig.env->UpdateSkybox(true);
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->FogAngel());
    rig.env->SkyboxColorChange(Env::Demon, 0);
    EXPECT_TRUE(rig.SkyAt(Env::Demon));
    EXPECT_EQ(RenderSettings::FogColor(), rig.env->FogNeutral());
    // 8 is one past the bad fever slot and -1 one below neutral. Both calls have to throw before
    // they use the number as an index.
    EXPECT_THROW(rig.env->SkyboxColorChange(8, 0), engine::ArgumentError);
    EXPECT_THROW(rig.env->WaterColorChange(-1, 0.5f), engine::ArgumentError);
}

TEST(Environment, OverlappingChangesAllRunAndTheLaterOneEndsLast) {
    EnvRig rig;
    PlayerController::OnBonusStart.Raise(true);
    rig.Run(0.2);
    WallTriggerEventSender::Triggered.Raise(true);
    // The bonus blend is now 0.55 s old and the side's 0.35 s. Neither slot matches, because the
    // later blend is still writing colours between its start and its goal.
    rig.Run(0.35); // the bonus blend has ended, the side's still runs
    EXPECT_FALSE(rig.SkyAt(Env::BonusGood));
    EXPECT_FALSE(rig.SkyAt(Env::Angel));
    // The side's blend reaches 0.6 s and ends last, so its colours are the ones that stay.
    rig.Run(0.25);
    EXPECT_TRUE(rig.SkyAt(Env::Angel));
    EXPECT_TRUE(rig.WaterAt(0, Env::Angel));
}

TEST(Environment, TheSourceMaterialsAreNeverTouched) {
    EnvRig rig;
    // Four changes without a frame between them, so several blends overlap on the same copies,
    // which is the hardest case for keeping the sources intact.
    WallTriggerEventSender::Triggered.Raise(false);
    PlayerController::OnFeverStart.Raise(false);
    PlayerController::OnFeverEnd.Raise(false);
    PlayerController::OnBonusStart.Raise(true);
    rig.Run(1);
    rig.env->ResetSkybox();
    for (int slot = 0; slot < Env::SlotCount; ++slot) {
        // The controller's table of slot colours is checked first, then some of the source
        // materials themselves, then the scene's sky and shared water materials.
        for (int p = 0; p < 3; ++p) EXPECT_EQ(rig.env->SlotColor(kSky[p], slot), SlotColor(slot, p));
        for (int p = 0; p < 5; ++p) EXPECT_EQ(rig.env->SlotColor(kWater[p], slot), SlotColor(slot, 3 + p));
    }
    EXPECT_EQ(rig.env->demonMaterialSky->GetColor(Env::Skycolor), SlotColor(Env::Demon, 0));
    EXPECT_EQ(rig.env->feverWaterBad->GetColor(Env::RimColor), SlotColor(Env::FeverBad, 6));
    EXPECT_EQ(rig.sceneSky->GetColor(Env::Skycolor), Color(1, 1, 1, 1));
    for (Material* shared : rig.sharedWaters) EXPECT_EQ(shared->GetColor(Env::HColor), Color(0, 0, 0, 1));
}

TEST(Environment, TheWaterSheetsGoAheadOfTheFinish) {
    EnvRig rig;
    Object& levelWater = Object::Create("LevelSheet");
    Object& finishWater = Object::Create("FinishSheet");
    rig.env->levelWater = levelWater;
    rig.env->finishWater = finishWater;
    rig.env->levelWaterDepth = -3;
    rig.env->finishWaterDepth = -5;
    Object& finishObject = Object::Create("Finish");
    finishObject.SetPosition({10, 1, 20});
    finishObject.SetRotation(engine::Quaternion::Euler(0, 90, 0)); // facing +x
    auto& finish = finishObject.AddComponent<FinishController>();
    rig.env->SetWater(&finish);
    // Facing +x, the sheets lie 11.5 ahead of the finish: 10 + 11.5 = 21.5. The height is the
    // depth field itself, not an offset from the finish's y of 1, so -3 stays -3.
    EXPECT_TRUE(engine::Vector3::Approximately(levelWater.Position(), {21.5f, -3, 20}, 1e-4f));
    EXPECT_TRUE(engine::Vector3::Approximately(finishWater.Position(), {21.5f, -5, 20}, 1e-4f));
    EXPECT_TRUE(engine::Quaternion::Approximately(levelWater.Rotation(), finishObject.Rotation(), 1e-5f));
    EXPECT_TRUE(engine::Quaternion::Approximately(finishWater.Rotation(), finishObject.Rotation(), 1e-5f));
}

TEST(Environment, DebugOperationsChangeAndRestoreTheColours) {
    EnvRig rig;
    const Color fogDemon = rig.env->FogDemon();
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    rig.env->SetFogColors(grey);
    // Changing the stored fog colours is tested through the next sky change, which picks the demon
    // fog from them.
    rig.env->UpdateSkybox(false);
    EXPECT_EQ(RenderSettings::FogColor(), grey);
    rig.env->ResetFogColors();
    rig.env->UpdateSkybox(false);
    EXPECT_EQ(RenderSettings::FogColor(), fogDemon);

    const Color sceneFinish = rig.env->finishFogColor;
    rig.env->SetFinishFogColor(grey);
    EXPECT_EQ(rig.env->finishFogColor, grey);
    rig.env->ResetFinishFogColor();
    EXPECT_EQ(rig.env->finishFogColor, sceneFinish);

    // Lets the blends started by the two sky changes finish, so they cannot write over the water
    // colours tested next.
    rig.Run(0.6);
    Material* before = rig.Water(0);
    Material* neutral = Material::Create("NewNeutral", "Water");
    neutral->SetColor(Env::HColor, Color(0.9f, 0.1f, 0.1f, 1));
    rig.env->UpdateWaterColor(neutral, rig.env->angelMaterialWater.Get(), rig.env->demonMaterialWater.Get(),
                              rig.env->finishMaterialWater.Get());
    // The level water gets a new material, so a pointer taken before the call no longer names the
    // one on show.
    EXPECT_NE(rig.Water(0), before);
    EXPECT_EQ(rig.env->SlotColor(Env::HColor, Env::Neutral), Color(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(rig.Water(1)->GetColor(Env::HColor), Color(0.9f, 0.1f, 0.1f, 1));
    // This blend is slower than those of the events: still short of its goal after 1.5 s and there
    // by 3.1 s. The finish water above had the new colour at once.
    rig.Run(1.5);
    EXPECT_NE(rig.Water(0)->GetColor(Env::HColor), Color(0.9f, 0.1f, 0.1f, 1));
    rig.Run(1.6);
    EXPECT_EQ(rig.Water(0)->GetColor(Env::HColor), Color(0.9f, 0.1f, 0.1f, 1));
    // The material handed in is a source as well and has to keep its colour.
    EXPECT_EQ(neutral->GetColor(Env::HColor), Color(0.9f, 0.1f, 0.1f, 1));
}

TEST(Environment, ADestroyedEnvironmentNoLongerAnswers) {
    EnvRig rig;
    rig.env->Owner().Destroy();
    // Destroy takes effect during a frame, so one is stepped before the events are raised.
    rig.Run(kFrame);
    WallTriggerEventSender::Triggered.Raise(true);
    PlayerController::OnFeverStart.Raise(true);
    // The start distance is the telling value: a controller still listening would have answered
    // the fever with 25.
    EXPECT_EQ(RenderSettings::FogStartDistance(), 50);
    EXPECT_NE(RenderSettings::FogColor(), Color(0.3f, 0.3f, 0.3f, 1));
}

TEST(Environment, TheDepthTextureIsSwitchedOnAtTheFirstFrame) {
    engine::Engine engine;
    Object& object = Object::Create("Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    // Added after the camera on the same object. Adding it changes nothing yet; the mode switches
    // only when the first frame runs.
    object.AddComponent<EnableDepthTexture>();
    EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::None);
    engine.Step(kFrame);
    EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::Depth);
}
