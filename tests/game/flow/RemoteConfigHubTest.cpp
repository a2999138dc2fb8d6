/*
 * Checks how the hub turns remote configuration into flags and tuning records, and how a cohort
 * switch ends the run in progress. The fixture puts a scripted SDK behind OrvanePlume and a fresh
 * hub in the engine; once the SDK reports ready, the hub fills its records from the delivered
 * items and raises Finish once. Records with no usable item stay at their defaults. One test swaps
 * in the runner's own backend to read the shipped file, and the last two drive ABTestController
 * without remote items.
 */
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/ConfigRecords.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/flow/RemoteConfigs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/services/ScriptedServicesBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using AbTesting::AbTestController;
using engine::LogCapture;
using engine::LogLevel;
using engine::OrvanePlume;

namespace {

constexpr double kFrame = 0.25;
const std::filesystem::path kRemoteConfig = std::filesystem::path(ASSETS_DIR) / "remote_config.json";

class RemoteConfigHubTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Not owned: the backend moves into OrvanePlume in SetUp. It no longer names the installed
    // backend once a test calls UseBackend again.
    engine::ScriptedServicesBackend* sdk = nullptr;
    AbTestController* hub = nullptr;
    int finishes = 0;

    void SetUp() override {
        engine::Time::SetFixedStep(static_cast<float>(kFrame)); // one physics step a frame
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        OrvanePlume::UseBackend(std::move(backend));
        hub = &engine::Object::Create("Hub").AddComponent<AbTestController>();
        hub->Finish.Add([this] { ++finishes; });
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    // Remote items must be set before this call: the hub reads them by the end of the frame after
    // the report and does not fill a second time.
    void InitializeSdk() {
        Steps(2); // the hub subscribes at its first frame
        sdk->FinishInitialization();
        Steps(1);
    }
};

// Every flag of a hub is off and every tuning record holds its built-in defaults.
void ExpectDefaultFlagsAndTuning(const AbTestController& hub, bool magnet) {
    EXPECT_FALSE(hub.Leaderboard());
    EXPECT_FALSE(hub.ChangePickupsInLevels());
    EXPECT_EQ(hub.Magnet(), magnet);
    EXPECT_FALSE(hub.ClawMachine());
    EXPECT_FALSE(hub.PlaneModeBlocker());
    EXPECT_FALSE(hub.AmbientSfx());
    EXPECT_FALSE(hub.Storyline());
    EXPECT_FALSE(hub.PickupEvents());
    EXPECT_FALSE(hub.NewMaps());
    EXPECT_FALSE(hub.ReminderPopupCityBuilding());
    EXPECT_FALSE(hub.Match3());

    EXPECT_THAT(hub.PickupEventsConfig().collectiblesRequired, ::testing::ElementsAre(5, 10));
    EXPECT_EQ(hub.PickupEventsConfig().activeFromSession, 3);
    EXPECT_EQ(hub.PickupEventsConfig().eventDurationHours, 24.0f);
    EXPECT_EQ(hub.PickupEventsConfig().eventIntervalHours, 23.0f);
    EXPECT_EQ(hub.VideoRewardConfig().levelsPerVideo, 5);
    EXPECT_EQ(hub.PopupReminderCityBuildingConfig().levelInterval, 5);
    EXPECT_EQ(hub.MatchConfig().movesStartAmount, 3);
    EXPECT_EQ(hub.MatchConfig().showMachineFromLevel, 6);
    EXPECT_FALSE(hub.PitstopConfig().pitstopActive);
    EXPECT_FALSE(hub.PitstopConfig().isRV);
    EXPECT_EQ(hub.PitstopConfig().firstPitstopLevel, 5);
    EXPECT_EQ(hub.PitstopConfig().pitstopLevelRate, 5);
    EXPECT_EQ(hub.PlaneModeBlockerConfig().planeModeBlockerLevel, 10);
    EXPECT_FALSE(hub.ChestroomConfig().chestroomActive);
    EXPECT_EQ(hub.ChestroomConfig().grandTierCoins, 10000);
    EXPECT_FALSE(hub.StickerCollectionsConfig().stickerCollectionsActive);
    EXPECT_EQ(hub.StickerCollectionsConfig().firstStickersPackAppearance, 4);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(RemoteConfigHubTest, WithoutRemoteConfigurationEveryFlagIsOffAndFinishIsRaisedOnce) {
    Steps(3);
    EXPECT_EQ(finishes, 0) << "nothing before the SDK reports its initialisation";
    EXPECT_FALSE(hub->IsFilled());

    LogCapture log;
    sdk->FinishInitialization();
    Steps(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(hub->IsFilled());
    ExpectDefaultFlagsAndTuning(*hub, false);
    EXPECT_TRUE(log.IsQuiet()) << "an undelivered record is not worth a warning";

    sdk->FinishInitialization(); // a second report of a faulty SDK does not refill
    Steps(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(RemoteConfigs::TargetFrameRate, 60);
    EXPECT_EQ(RemoteConfigs::PerformanceMinFPS, 40);
}

TEST_F(RemoteConfigHubTest, AHubMadeAfterTheSdkIsReadyStillFinishes) {
    sdk->FinishInitialization();
    Steps(2);
    ASSERT_TRUE(OrvanePlume::IsInitialized());
    // The SDK's report has already gone by, so this hub has to find the SDK ready by itself;
    // waiting for the event would leave it unfinished.
    auto& late = engine::Object::Create("LateHub").AddComponent<AbTestController>();
    int lateFinishes = 0;
    late.Finish.Add([&] { ++lateFinishes; });
    Steps(3);
    EXPECT_EQ(lateFinishes, 1);
}

// A delivered record replaces the hub's whole: fields the item leaves out take the record's
// defaults, not what the hub held before.
TEST_F(RemoteConfigHubTest, ADeliveredGeneralConfigWithOnlyMagnetReplacesTheRecordWhole) {
    // Both are expected false afterwards: a field-by-field merge would keep them true and fail the
    // default check.
    hub->generalConfig.leaderboard = true; // as a scene could have set it
    hub->generalConfig.match = true;
    sdk->SetRemoteItem("AbTesting.GeneralConfig", R"({"magnet": true})");
    InitializeSdk();
    ASSERT_EQ(finishes, 1);
    ExpectDefaultFlagsAndTuning(*hub, true);
}

TEST_F(RemoteConfigHubTest, DeliveredTuningRecordsReplaceTheirDefaultsAndAnUnfitItemKeepsThem) {
    // Item keys are the record's qualified type name with dots. The spelling differs by record:
    // Pitstop sits under Optimisation, PickupEvents under Optimization, and ChestroomConfig has no
    // namespace at all.
    sdk->SetRemoteItem("Orvane.Optimisation.Pitstop.PitstopConfig", R"({"pitstopActive": true, "firstPitstopLevel": 10})");
    sdk->SetRemoteItem("Orvane.Optimization.PickupEvents.PickupEventsConfig", R"({"collectiblesRequired": [3]})");
    // Text where a bool is expected refuses the item as a whole and logs the one error counted
    // below; the other two items are still delivered.
    sdk->SetRemoteItem("ChestroomConfig", R"({"chestroomActive": "yes"})");
    LogCapture log;
    InitializeSdk();
    ASSERT_EQ(finishes, 1);
    EXPECT_TRUE(hub->PitstopConfig().pitstopActive);
    EXPECT_EQ(hub->PitstopConfig().firstPitstopLevel, 10);
    EXPECT_EQ(hub->PitstopConfig().pitstopLevelRate, 5);
    EXPECT_THAT(hub->PickupEventsConfig().collectiblesRequired, ::testing::ElementsAre(3));
    EXPECT_FALSE(hub->ChestroomConfig().chestroomActive) << "an item of the wrong kind is not delivered";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The runner's default file names every record at its defaults, and each of its cohorts reads.
TEST_F(RemoteConfigHubTest, TheShippedRemoteConfigurationDeliversEveryRecordAtItsDefaults) {
    auto install = [](const std::filesystem::path& file) {
        engine::RunnerServicesSettings settings;
        settings.remoteConfiguration = file;
        settings.logFileName.clear();
        OrvanePlume::UseBackend(std::make_unique<engine::RunnerServicesBackend>(settings));
    };
    // The hub has not run a frame yet, so it subscribes with the runner's backend in place and not
    // the scripted one.
    install(kRemoteConfig);
    LogCapture log;
    // Asked for one by one because the values equal the defaults: the hub's records alone could
    // not show whether an item was delivered or missing.
    EXPECT_TRUE(OrvanePlume::GetItem<AbTesting::GeneralConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<Orvane::Optimization::PickupEvents::PickupEventsConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<Orvane::Optimisation::VideoRewardFinishPanel::VideoRewardConfig>());
    EXPECT_TRUE(
        OrvanePlume::GetItem<Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<Orvane::Optimisation::Match3::MatchConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<Orvane::Optimisation::Pitstop::PitstopConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<Orvane::Optimisation::PlaneModeBlocker::PlaneModeBlockerConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<ChestroomConfig>());
    EXPECT_TRUE(OrvanePlume::GetItem<StickerCollectionsConfig>());
    Steps(3); // the runner's SDK is ready at the first frame
    ASSERT_EQ(finishes, 1);
    ExpectDefaultFlagsAndTuning(*hub, false);
    EXPECT_TRUE(log.IsQuiet());

    // Choosing a cohort is one added member.
    const std::string text = ReadText(kRemoteConfig);
    const std::filesystem::path chosen = std::filesystem::temp_directory_path() / "h1_remote_config_magnet.json";
    // Cuts the text at its last closing brace and puts the new member before a fresh one, so {"a":
    // 1} becomes {"a": 1, "cohort": "Magnet"}. The unnamed stream is closed at the end of this
    // statement, so the file is complete before install reads it.
    std::ofstream(chosen) << text.substr(0, text.rfind('}')) << ", \"cohort\": \"Magnet\"}\n";
    install(chosen);
    // Removable already here because the backend has read the file while being installed; the
    // GetItem below is answered without it.
    std::filesystem::remove(chosen);
    // Taken from OrvanePlume directly, as the hub has filled already and would not show the new
    // cohort.
    const auto general = OrvanePlume::GetItem<AbTesting::GeneralConfig>();
    ASSERT_TRUE(general);
    EXPECT_TRUE(general->magnet);
    EXPECT_FALSE(general->leaderboard);
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(RemoteConfigHubTest, UpdateABStateRaisesTheNewState) {
    auto& holder = engine::Object::Create("Cohort").AddComponent<ABTestController>();
    std::vector<ABTestState> seen;
    const auto token = ABTestController::ABStateUpdated.Add([&](ABTestState state) { seen.push_back(state); });
    LogCapture log;
    holder.UpdateABState(ABTestState::Control);
    // ABStateUpdated belongs to the class, not to holder, and the listener writes to a local
    // vector; left registered, a later state change would write to a dead object.
    ABTestController::ABStateUpdated.Remove(token);
    EXPECT_EQ(holder.ABState, ABTestState::Control);
    EXPECT_THAT(seen, ::testing::ElementsAre(ABTestState::Control));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "no game manager: no run to end";
}

// The debug options' cohort switch ends the run in progress as a failure, then finishes it fully.
TEST_F(RemoteConfigHubTest, UpdateABStateFailsTheRunBeforeFullyFinishingIt) {
    engine::Object& game = engine::Object::Create("Game");
    LogCapture log; // the bare manager complains about the scene parts it lacks
    auto& gameplay = game.AddComponent<GameplayController>();
    auto& manager = game.AddComponent<GameManager>();
    manager.gameplayController = engine::Ref<GameplayController>(&gameplay);
    auto& holder = game.AddComponent<ABTestController>();
    // The holder reaches the run through this instance; without it the switch would log a warning
    // and end nothing, as in the test above.
    ASSERT_EQ(GameManager::Instance(), &manager);

    // Three events write to one list, so the check covers their order relative to each other and
    // not just that each was raised.
    std::vector<std::string> seen;
    const auto token = ABTestController::ABStateUpdated.Add([&](ABTestState) { seen.push_back("updated"); });
    gameplay.OnGameplayFinished.Add([&](bool success) { seen.push_back(success ? "won" : "failed"); });
    manager.OnGameStateChanged.Add([&](GameState, GameState next) {
        seen.push_back(next == GameState::Menu ? "menu" : "other state");
    });
    holder.UpdateABState(ABTestState::Control);
    ABTestController::ABStateUpdated.Remove(token);
    // Listeners hear of the new state first, then the run fails, then the game goes to the menu;
    // an extra finish report would add an entry and fail the match.
    EXPECT_THAT(seen, ::testing::ElementsAre("updated", "failed", "menu"));
    EXPECT_FALSE(gameplay.IsActive());
}
