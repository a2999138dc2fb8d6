/*
 * Loads scene documents and checks when and how their render settings reach the global
 * RenderSettings. A single load applies them before the scene's components are created, an
 * additive load ignores them, and a faulty document changes nothing. SkyReader observes the
 * settings from inside a load, while the other tests read them afterwards.
 */
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Notes what the render settings are when its scene creates it.
class SkyReader : public Component {
public:
    // Static because the scene creates the component and the test never holds the instance. The
    // values outlive the engine, so a test has to reset them before loading.
    static inline Material* seenSkybox = nullptr;
    static inline bool seenFog = false;
    // Runs during the load, which makes it the place to notice settings that are applied too late.
    void OnCreate() override {
        seenSkybox = RenderSettings::Skybox();
        seenFog = RenderSettings::Fog();
    }
};

EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/render";
    return settings;
}

// Returns the error text of a failed load, or an empty string if the load succeeded, in which case
// the callers' substring checks fail. The text is copied, since the exception is gone after the
// return.
std::string LoadError(std::string_view path) {
    try {
        Scenes::LoadImmediate(path);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

} // namespace

// Registers the type under the name by which a scene document can ask for it.
ENGINE_TYPE(SkyReader, "Test.SkyReader", engine::Component);

// Compares every setting after one load. The skybox must be the same pointer that Resources
// returns for its path.
TEST(SceneRenderSettings, ASingleLoadAppliesEveryMemberBeforeTheSceneIsCreated) {
    Engine engine(Fixtures());
    Scene& scene = Scenes::LoadImmediate("scenes/Sky.json");
    EXPECT_EQ(scene.Name(), "Sky");
    Material* sky = Resources::Load<Material>("Materials/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(RenderSettings::Skybox(), sky);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::FogColor(), Color(0.44f, 0.54f, 0.98f, 1));
    EXPECT_EQ(RenderSettings::FogStartDistance(), 50);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 150);
    EXPECT_EQ(RenderSettings::AmbientLight(), Color(0.5f, 0.4f, 0.3f, 1));
}

TEST(SceneRenderSettings, ComponentsOfTheLoadedSceneSeeItsSettingsAtCreation) {
    Engine engine(Fixtures());
    // Clears what an earlier test may have left, so the values below can only come from this load.
    SkyReader::seenSkybox = nullptr;
    SkyReader::seenFog = false;
    Scenes::LoadImmediate("scenes/SkyWithReader.json");
    EXPECT_EQ(SkyReader::seenSkybox, Resources::Load<Material>("Materials/Sky"));
    EXPECT_TRUE(SkyReader::seenFog);
}

// Three loads in a row show that settings are merged member by member. FogOnly changes the colour
// to red, while the end distance of 150 and the skybox remain from Sky. A scene without settings
// then changes nothing.
TEST(SceneRenderSettings, MembersLeftOutAndScenesWithoutSettingsKeepTheCurrentValues) {
    Engine engine(Fixtures());
    Scenes::LoadImmediate("scenes/Sky.json");
    Scenes::LoadImmediate("scenes/FogOnly.json");
    EXPECT_EQ(RenderSettings::FogColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(RenderSettings::FogEndDistance(), 150);
    EXPECT_EQ(RenderSettings::Skybox(), Resources::Load<Material>("Materials/Sky"));
    Scenes::LoadImmediate("scenes/NoSettings.json");
    EXPECT_EQ(RenderSettings::FogColor(), Color(1, 0, 0, 1));
    EXPECT_TRUE(RenderSettings::Fog());
}

// The same Sky document that sets fog and skybox in a single load is added to an open scene here.
// Both scenes are loaded, but the engine's defaults stay in force.
TEST(SceneRenderSettings, AnAdditiveLoadLeavesTheSettingsAlone) {
    Engine engine(Fixtures());
    Scenes::LoadImmediate("scenes/NoSettings.json");
    Scenes::LoadImmediate("scenes/Sky.json", LoadMode::Additive);
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(Scenes::Count(), 2u);
}

// Starts from a valid scene, so it can be seen that the failed loads neither replace it nor apply
// part of their settings.
TEST(SceneRenderSettings, BadSettingsFailTheDocumentAndLoadNothing) {
    Engine engine(Fixtures());
    Scenes::LoadImmediate("scenes/NoSettings.json");
    // The message has to name the file, the unknown member and the reason.
    EXPECT_THAT(LoadError("scenes/UnknownSetting.json"),
                AllOf(HasSubstr("UnknownSetting.json"), HasSubstr("haze"), HasSubstr("unknown render settings member")));
    EXPECT_THAT(LoadError("scenes/MissingSky.json"), AllOf(HasSubstr("skybox"), HasSubstr("Materials/Nowhere")));
    EXPECT_THAT(LoadError("scenes/BadFogMode.json"), HasSubstr("Thick"));
    EXPECT_EQ(Scenes::Active().Name(), "NoSettings");
    EXPECT_FALSE(RenderSettings::Fog());
}
