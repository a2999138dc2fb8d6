// The city map on the shipped scenes and content as a player meets it: a fresh start, two levels
// won through the runner's drivers (the steering in the runs, the panel driver's taps, the
// scripted services deciding each video), and the map opening by itself at the menu of level 3
// with the menu hooks held back. Then taps through the engine's input buy the cheapest building
// and close the map, and a fresh engine on the same database shows the same city.

#include "app/PlaySession.h"
#include "app/RunOptions.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "game/camera/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/liveops/ClawMachineController.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeFollowSystem.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Coin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using MetaUpgrade::Building;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;
using Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;

namespace {

constexpr int64_t kFrameCap = 60 * 60 * 10;

// The default remote configuration with the claw machine's flag on, so its stand-in counts the
// menu hooks; every video available and watched at the next delivery.
engine::ScriptedServicesBackend& UseScriptedServices() {
    auto backend = std::make_unique<engine::ScriptedServicesBackend>();
    engine::ScriptedServicesBackend& sdk = *backend;
    std::ifstream file(fs::path(ASSETS_DIR) / "remote_config.json");
    nlohmann::json config = nlohmann::json::parse(file);
    config.at("items").at("AbTesting.GeneralConfig")["clawMachine"] = true;
    for (const auto& [name, item] : config.at("items").items()) sdk.SetRemoteItem(name, item.dump());
    sdk.FinishInitialization();
    sdk.SetRewardedVideoAvailable(true);
    sdk.SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    sdk.SetInterstitialAvailable(false);
    engine::OrvanePlume::UseBackend(std::move(backend));
    return sdk;
}

engine::Vector3 RectCentre(const engine::Object& object) {
    engine::Vector3 corners[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

// What was seen when the map opened by itself, in the state change that opened it.
struct Opening {
    bool seen = false;
    bool mapOpen = false;
    bool oldCharacterHidden = false;
    int32_t clawOpens = -1;
};

// Two won levels through the runner's drivers, then the map by hand.
class CityRoad {
public:
    explicit CityRoad(const fs::path& directory) : session_(Options(directory), {}) {
        session_.UseServices();
        sdk = &UseScriptedServices();
        session_.Boot();
    }
    ~CityRoad() { session_.Engine().Shutdown(); }

    // Plays the plan until the map has opened at a menu and that menu's level is built.
    bool PlayToTheOpenedMap() {
        for (; frame_ < kFrameCap; ++frame_) {
            session_.Step(frame_, session_.FrameLength());
            Attach();
            if (opening.seen && built_ > builtAtOpening_) return true;
            if (session_.Script().Done() && !opening.seen) return false;
            session_.Script().AfterFrame();
        }
        return false;
    }

    // Frames with nobody but the test at the controls: the queue only hands the taps over.
    void Frames(int count) {
        for (int i = 0; i < count; ++i, ++frame_) {
            session_.Script().Queue().Submit();
            session_.Step(frame_, session_.FrameLength());
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / session_.FrameLength() + 0.5)); }

    // A finger on a screen point, lifted the frame after, then a few frames for the click.
    bool Tap(engine::Vector3 screen) {
        if (!session_.Script().Queue().Tap({screen.x, screen.y})) return false;
        Frames(4);
        return true;
    }

    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    LevelController* levels = nullptr;
    MetaUpgradeSystem* map = nullptr;
    Opening opening;

private:
    static App::PlayOptions Options(const fs::path& directory) {
        const fs::path plan = directory / "two-wins.json";
        std::ofstream(plan) << R"({"runs":[
            {"run":"win","chart":{"choice":"reward","aim":8},"claim":false},
            {"run":"win","chart":{"choice":"reward","aim":8},"claim":false}]})";
        App::PlayOptions options;
        options.assets = ASSETS_DIR;
        options.dataDir = directory.string();
        options.reset = true;
        options.planFile = plan.string();
        options.planGiven = true;
        options.runs = 2;
        options.runsGiven = true;
        return options;
    }

    // Hooked once the first run is under way, after the game's own handlers.
    void Attach() {
        if (attached_ || (manager = GameManager::Instance()) == nullptr ||
            manager->CurrentGameState() != GameState::Gameplay)
            return;
        attached_ = true;
        map = engine::FindFirst<MetaUpgradeSystem>();
        levels = engine::FindFirst<LevelController>();
        levels->LevelLoad.Add(*levels, [this](LevelManager*) { ++built_; });
        manager->OnGameStateChanged.Add(*manager, [this](GameState from, GameState to) {
            if (from != GameState::FinishSuccess || to != GameState::Menu || opening.seen || !map->IsOpen()) return;
            opening.seen = true;
            opening.mapOpen = map->IsOpen() && map->IsAngel();
            const PlayerController* player = levels->playerController.Get();
            opening.oldCharacterHidden = player != nullptr && player->player != nullptr && !player->player->IsActiveSelf();
            opening.clawOpens = ClawMachineController::Instance()->MenuOpens();
            builtAtOpening_ = built_;
        });
    }

    App::PlaySession session_;
    int64_t frame_ = 0;
    bool attached_ = false;
    int built_ = 0;
    int builtAtOpening_ = 0;
};

class CityMap : public ::testing::Test {
protected:
    CityMap() {
        directory_ = fs::temp_directory_path() / ("city_map_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    ~CityMap() override {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    // Checks the opening at the menu of level 3; false (with failures) when it did not come.
    static bool ExpectTheFirstOpening(CityRoad& road) {
        EXPECT_TRUE(road.PlayToTheOpenedMap()) << "the map did not open by itself at a menu";
        if (!road.opening.seen) return false;
        EXPECT_EQ(road.levels->levelCount, 3);
        EXPECT_TRUE(road.opening.mapOpen) << "the angel map";
        EXPECT_TRUE(road.opening.oldCharacterHidden) << "the won level's character";
        EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeFollowSystem::UpgradeOpenLevel, -99), 3);
        MetaUpgradeSystem& map = *road.map;
        EXPECT_TRUE(map.CurrentAngelMap().container->IsActiveSelf());
        EXPECT_FALSE(engine::FindFirst<UIManager>()->menuPanel->IsShown());
        return true;
    }

    fs::path directory_;
};

TEST_F(CityMap, TwoWinsOpenTheAngelMapByItselfAtTheMenuOfLevelThree) {
    engine::LogCapture log;
    CityRoad road(directory_);
    ASSERT_TRUE(ExpectTheFirstOpening(road));
    const int32_t opens = road.opening.clawOpens;
    EXPECT_GE(opens, 2) << "the hooks ran at the start-up menu and after the first win";
    CameraController& rig = *road.map->cameraController;
    road.Seconds(1.0);
    EXPECT_EQ(ClawMachineController::Instance()->MenuOpens(), opens) << "no menu hook while the map is open";
    EXPECT_TRUE(road.map->metaUpgradeUIAngel->IsShown());
    EXPECT_EQ(rig.brain->LiveCamera(), rig.metaCamera.Get()) << "the new level's start camera does not take the view";
    const PlayerController* player = road.levels->playerController.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->player->IsActiveSelf()) << "the new level's character is visible, outside the map's view";
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);
}

TEST_F(CityMap, TheCheapestBuildingBoughtByTapIsThereAfterTheCloseAndTheNextLaunch) {
    engine::LogCapture log;
    int32_t boughtID = 0;
    {
        CityRoad road(directory_);
        ASSERT_TRUE(ExpectTheFirstOpening(road));
        MetaUpgradeSystem& map = *road.map;
        road.Seconds(1.0); // the short reveal and the buttons' pop
        Map& heaven = map.CurrentAngelMap();

        // The cheapest create button, as a finger finds it through the UI camera.
        Building* cheapest = nullptr;
        for (Building& building : heaven.buildings)
            if (building.UIElement != nullptr && building.UIElement->createButton->Owner().IsActiveInHierarchy() &&
                (cheapest == nullptr || building.PriceAt(0) < cheapest->PriceAt(0)))
                cheapest = &building;
        ASSERT_NE(cheapest, nullptr) << "no create button is offered";
        boughtID = cheapest->ID;
        const int32_t price = cheapest->PriceAt(0);
        const int32_t before = Coin::GetAngelCoin();
        ASSERT_GE(before, price);
        const engine::Vector3 point =
            map.UICamera->WorldToScreenPoint(RectCentre(cheapest->UIElement->createButton->Owner()));
        ASSERT_TRUE(road.Tap(point));
        EXPECT_EQ(Coin::GetAngelCoin(), before - price) << "the wallet pays the price";
        EXPECT_EQ(cheapest->Level, 1);
        EXPECT_TRUE(cheapest->buildings[0].buildingReference->IsActiveSelf()) << "its first part stands";
        EXPECT_FALSE(cheapest->line->IsActiveSelf()) << "its plot is built on";
        const nlohmann::json saved = nlohmann::json::parse(engine::Prefs::GetString("MetaUpgradeSave"));
        const nlohmann::json& angel = saved.at("UpgradeSaveAngel");
        ASSERT_EQ(angel.size(), heaven.buildings.size());
        for (size_t i = 0; i < heaven.buildings.size(); ++i) {
            EXPECT_EQ(angel[i].at("x"), heaven.buildings[i].ID);
            EXPECT_EQ(angel[i].at("y"), &heaven.buildings[i] == cheapest ? 1 : 0);
        }

        // The close button, a tap on the map's controls.
        road.Seconds(1.0);
        const int32_t opens = ClawMachineController::Instance()->MenuOpens();
        const engine::Object* close = map.buttonCanvas->Owner().FindChild("CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(road.Tap(RectCentre(*close)));
        EXPECT_FALSE(map.IsOpen());
        EXPECT_FALSE(heaven.container->IsActiveSelf());
        EXPECT_TRUE(engine::FindFirst<UIManager>()->menuPanel->IsShown()) << "the menu is back";
        EXPECT_EQ(ClawMachineController::Instance()->MenuOpens(), opens + 1) << "the hooks run once at the close";
        EXPECT_TRUE(road.levels->playerController->player->IsActiveSelf()) << "the character is shown";
        road.Seconds(1.0);
        CameraController& rig = *map.cameraController;
        EXPECT_EQ(rig.brain->LiveCamera(), rig.startCamera.Get());
        for (const engine::LogEntry& entry : log.Entries())
            EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);
    }

    // The next launch: the same levels restored, the same parts standing.
    Pellarin::Utilities::SaveDefinitionClassAttribute::RestoreDefaults();
    EXPECT_TRUE(MetaUpgradeSave::UpgradeSaveAngel.empty());
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    settings.preferences = directory_ / "preferences.db";
    engine::Engine fresh(settings);
    UseScriptedServices();
    engine::Scenes::LoadImmediate(0);
    MetaUpgradeSystem* map = nullptr;
    for (int i = 0; i < 60 * 30 && (map == nullptr || !map->IsInitialized()); ++i) {
        fresh.Step(1.0 / 60.0);
        map = engine::FindFirst<MetaUpgradeSystem>();
    }
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsInitialized());
    for (const Building& building : map->CurrentAngelMap().buildings) {
        const bool bought = building.ID == boughtID;
        EXPECT_EQ(building.Level, bought ? 1 : 0) << building.ID;
        for (size_t i = 0; i < building.buildings.size(); ++i)
            EXPECT_EQ(building.buildings[i].buildingReference->IsActiveSelf(), bought && i == 0) << building.ID << " part " << i;
        EXPECT_EQ(building.line->IsActiveSelf(), !bought) << building.ID;
    }
    for (const Building& building : map->CurrentDevilMap().buildings) EXPECT_EQ(building.Level, 0) << building.ID;
    fresh.Shutdown();
}

} // namespace
