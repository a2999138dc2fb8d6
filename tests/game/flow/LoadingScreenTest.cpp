/*
 * Boots a two-scene fixture in a real engine with a scripted SDK and checks when the first scene
 * hands over to the next. The chain runs one way: the SDK reports ready, the hub finishes, the
 * loader starts a background load, and the next scene activates a frame after the load has reached
 * 0.9. The tests set the pace by stepping frames and by calling FinishInitialization.
 */
#include "game/flow/AbTestController.h"
#include "game/flow/LoadingScreenController.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using AbTesting::AbTestController;
using engine::LogCapture;
using engine::LogLevel;
using engine::Scenes;
using Orvane::Optimisation::Loading_Screen::LoadingScreenController;

namespace {

constexpr double kFrame = 0.25; // exact in binary: the logged seconds come out exact

engine::EngineSettings TwoScenes() {
    engine::EngineSettings settings;
    settings.assets = std::string(FIXTURES_DIR) + "/game/flow/loading";
    return settings;
}

class LoadingScreenTest : public ::testing::Test {
protected:
    engine::Engine engine{TwoScenes()};
    // Non-owning: OrvanePlume takes the backend, and this pointer, taken before the move empties
    // the unique_ptr, is how the tests script it.
    engine::ScriptedServicesBackend* sdk = nullptr;

    void SetUp() override {
        engine::Time::SetFixedStep(static_cast<float>(kFrame)); // one physics step a frame
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
};

} // namespace

TEST_F(LoadingScreenTest, TheGameSceneLoadsOnceTheHubFinishesAndActivatesAfterTheLoadReachesNineTenths) {
    Scenes::LoadImmediate(0);
    auto* loader = engine::FindFirst<LoadingScreenController>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->awakeTime, 0.0f);

    Steps(4); // 1 s without remote configuration: the first scene stays
    EXPECT_EQ(loader->asyncOperation, nullptr);
    EXPECT_EQ(Scenes::Active().Name(), "First");

    // Opened just before the SDK reports, so the single Info entry counted at the end is the load
    // message.
    LogCapture log;
    sdk->FinishInitialization();
    Steps(1); // the hub finishes at 1.25 s; the load is built by the end of this frame
    EXPECT_THAT(log.Messages(), ::testing::Contains("[LoadingScreenController] Start loading next scene after 1.25"));
    // Held as a shared_ptr copy because the loader goes away with the first scene, and the
    // operation is still read after that.
    const std::shared_ptr<engine::AsyncOperation> operation = loader->asyncOperation;
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->Priority(), 999);
    EXPECT_EQ(Scenes::BackgroundLoadingPriority(), engine::LoadPriority::High);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->AllowActivation()) << "held back until a frame's check has seen 0.9";
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Scenes::Active().Name(), "First");

    Steps(1); // this frame's check sees 0.9 and lets the scene activate at its end
    EXPECT_TRUE(operation->AllowActivation());
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Scenes::Active().Name(), "Next");
    EXPECT_EQ(engine::FindFirst<LoadingScreenController>(), nullptr) << "the first scene is gone";
    EXPECT_NE(AbTestController::Instance(), nullptr) << "the hub survives the scene change";
    EXPECT_EQ(AbTestController::Instance()->Owner().Name(), "RemoteConfig");

    // Three more frames would show a second load or a leftover first scene.
    Steps(3);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u) << "one load per launch";
    EXPECT_EQ(Scenes::Count(), 1u);
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(LoadingScreenTest, WithoutTheHubTheFirstSceneStaysAndSaysWhy) {
    LogCapture log;
    // No scene is loaded, so no hub exists when the loader is added; it logs the error at once,
    // and the SDK's later report starts no load.
    engine::Object::Create("Loader").AddComponent<LoadingScreenController>();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    sdk->FinishInitialization();
    Steps(3);
    EXPECT_EQ(engine::FindFirst<LoadingScreenController>()->asyncOperation, nullptr);
}
