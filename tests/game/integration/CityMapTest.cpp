// The city map on the shipped scenes and content as a player meets it: a fresh start, two levels
// won through the runner's drivers (the steering in the runs, the panel driver's taps, the
// scripted services deciding each video), and the map opening by itself at the menu of level 3
// with the menu hooks held back. Then taps through the engine's input buy the cheapest building
// and close the map, and a fresh engine on the same database shows the same city.

#include "CityRoad.h"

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

using CityTests::CityRoad;
using CityTests::RectCentre;
using CityTests::UseScriptedServices;

// The fixture keeps only the directory, not the engine, so a test can end one launch and start
// another on the same stored data. Each test gets a fresh fixture and with it an emptied
// directory.
class CityMap : public ::testing::Test {
protected:
    // Checks the opening at the menu of level 3; false (with failures) when it did not come.
    static bool ExpectTheFirstOpening(CityRoad& road) {
        // The fatal assertions need a function returning void, so this one reports with EXPECT and
        // returns false by hand; callers wrap it in ASSERT_TRUE to stop.
        EXPECT_TRUE(road.PlayToTheOpenedMap()) << "the map did not open by itself at a menu";
        // The opening is recorded by a handler that is hooked up together with map and levels, so
        // once it is seen both can be used below.
        if (!road.opening.seen) return false;
        // The count starts at 1 and each of the two wins adds one. The road has also waited for
        // this level to be built.
        EXPECT_EQ(road.levels->levelCount, 3);
        EXPECT_TRUE(road.opening.angelSide) << "the angel map";
        // This was recorded during the state change itself. Asking the level controller now would
        // give the new level's character, which is visible.
        EXPECT_TRUE(road.opening.oldCharacterHidden) << "the won level's character";
        EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeFollowSystem::UpgradeOpenLevel, -99), 3);
        MetaUpgradeSystem& map = *road.map;
        EXPECT_TRUE(map.CurrentAngelMap().container->IsActiveSelf());
        EXPECT_FALSE(engine::FindFirst<UIManager>()->menuPanel->IsShown());
        return true;
    }

    CityTests::ScratchDirectory scratch_{"city_map"};
    // A reference into scratch_, so it must stay declared after it.
    const fs::path& directory_ = scratch_.Path();
};

TEST_F(CityMap, TwoWinsOpenTheAngelMapByItselfAtTheMenuOfLevelThree) {
    engine::LogCapture log;
    CityRoad road(directory_);
    ASSERT_TRUE(ExpectTheFirstOpening(road));
    // The count was taken at the moment of opening; comparing the live count with it a second
    // later shows whether a hook slipped through while the map was open.
    const int32_t opens = road.opening.clawOpens;
    EXPECT_GE(opens, 2) << "the hooks ran at the start-up menu and after the first win";
    CameraController& rig = *road.map->cameraController;
    road.Seconds(1.0);
    EXPECT_EQ(ClawMachineController::Instance()->MenuOpens(), opens) << "no menu hook while the map is open";
    EXPECT_TRUE(road.map->metaUpgradeUIAngel->IsShown());
    // The next level has been built by now, with its own start camera, yet the map's camera must
    // still be the live one.
    EXPECT_EQ(rig.brain->LiveCamera(), rig.metaCamera.Get()) << "the new level's start camera does not take the view";
    const PlayerController* player = road.levels->playerController.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->player->IsActiveSelf()) << "the new level's character is visible, outside the map's view";
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);
}

TEST_F(CityMap, TheCheapestBuildingBoughtByTapIsThereAfterTheCloseAndTheNextLaunch) {
    engine::LogCapture log;
    // Declared outside the block because the second launch has to recognise the building after the
    // first road is gone.
    int32_t boughtID = 0;
    {
        // The block ends the first launch: leaving it destroys the road, which shuts its engine
        // down before another is created.
        CityRoad road(directory_);
        ASSERT_TRUE(ExpectTheFirstOpening(road));
        MetaUpgradeSystem& map = *road.map;
        road.Seconds(1.0); // the short reveal and the buttons' pop
        Map& heaven = map.CurrentAngelMap();

        // The cheapest create button, as a finger finds it through the UI camera.
        Building* cheapest = nullptr;
        // Only buildings whose create button is on screen count, and the missing UI element is
        // ruled out before its button is read. The strict comparison keeps the first of equals:
        // with prices 50, 30 and 30 the second building is chosen.
        for (Building& building : heaven.buildings)
            if (building.UIElement != nullptr && building.UIElement->createButton->Owner().IsActiveInHierarchy() &&
                (cheapest == nullptr || building.PriceAt(0) < cheapest->PriceAt(0)))
                cheapest = &building;
        ASSERT_NE(cheapest, nullptr) << "no create button is offered";
        boughtID = cheapest->ID;
        const int32_t price = cheapest->PriceAt(0);
        const int32_t before = Coin::GetAngelCoin();
        // The test adds no coins itself, so what the played runs left in the wallet must cover the
        // price.
        ASSERT_GE(before, price);
        // The create button's centre has to be converted through the UI camera to get a screen
        // point, whereas the close button's centre further down is used as it is.
        const engine::Vector3 point =
            map.UICamera->WorldToScreenPoint(RectCentre(cheapest->UIElement->createButton->Owner()));
        ASSERT_TRUE(road.Tap(point));
        EXPECT_EQ(Coin::GetAngelCoin(), before - price) << "the wallet pays the price";
        EXPECT_EQ(cheapest->Level, 1);
        EXPECT_TRUE(cheapest->buildings[0].buildingReference->IsActiveSelf()) << "its first part stands";
        EXPECT_FALSE(cheapest->line->IsActiveSelf()) << "its plot is built on";
        // The save is read back from the preferences as text, so this checks what was stored and
        // not the objects in memory. Entries follow the map's order with the ID in x and the level
        // in y: with three buildings and the second bought, y reads 0, 1, 0.
        const nlohmann::json saved = nlohmann::json::parse(engine::Prefs::GetString("MetaUpgradeSave"));
        const nlohmann::json& angel = saved.at("UpgradeSaveAngel");
        ASSERT_EQ(angel.size(), heaven.buildings.size());
        for (size_t i = 0; i < heaven.buildings.size(); ++i) {
            EXPECT_EQ(angel[i].at("x"), heaven.buildings[i].ID);
            EXPECT_EQ(angel[i].at("y"), &heaven.buildings[i] == cheapest ? 1 : 0);
        }

        // The close button, a tap on the map's controls.
        road.Seconds(1.0);
        // Read just before the tap, so that the difference of one belongs to the close alone.
        const int32_t opens = ClawMachineController::Instance()->MenuOpens();
        const engine::Object* close = map.buttonCanvas->Owner().FindChild("CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(road.Tap(RectCentre(*close)));
        EXPECT_FALSE(map.IsOpen());
        EXPECT_FALSE(heaven.container->IsActiveSelf());
        EXPECT_TRUE(engine::FindFirst<UIManager>()->menuPanel->IsShown()) << "the menu is back";
        EXPECT_EQ(ClawMachineController::Instance()->MenuOpens(), opens + 1) << "the hooks run once at the close";
        EXPECT_TRUE(road.levels->playerController->player->IsActiveSelf()) << "the character is shown";
        // The camera is checked only after a second of frames, which gives the view time to return
        // to the start camera.
        road.Seconds(1.0);
        CameraController& rig = *map.cameraController;
        EXPECT_EQ(rig.brain->LiveCamera(), rig.startCamera.Get());
        // Checked inside the block, so it covers the first launch only.
        for (const engine::LogEntry& entry : log.Entries())
            EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);
    }

    // The next launch: the same levels restored, the same parts standing.
    Pellarin::Utilities::SaveDefinitionClassAttribute::RestoreDefaults();
    // Static save data outlives an engine within one process. It must be empty here, or the levels
    // found below could come from memory instead of the database.
    EXPECT_TRUE(MetaUpgradeSave::UpgradeSaveAngel.empty());
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    // The same database as the first launch. A plain engine is used because a second CityRoad
    // would ask for a reset in its options.
    settings.preferences = directory_ / "preferences.db";
    engine::Engine fresh(settings);
    // The services go in before the scene loads, since start-up waits for the remote
    // configuration.
    UseScriptedServices();
    engine::Scenes::LoadImmediate(0);
    MetaUpgradeSystem* map = nullptr;
    // The map system is looked up again after each frame, as it appears only once the game scene
    // has loaded. The loop gives up after 1800 frames, which is 30 seconds of game time.
    for (int i = 0; i < 60 * 30 && (map == nullptr || !map->IsInitialized()); ++i) {
        fresh.Step(1.0 / 60.0);
        map = engine::FindFirst<MetaUpgradeSystem>();
    }
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsInitialized());
    for (const Building& building : map->CurrentAngelMap().buildings) {
        const bool bought = building.ID == boughtID;
        EXPECT_EQ(building.Level, bought ? 1 : 0) << building.ID;
        // One level bought means only part 0 stands: a bought building with three parts shows on,
        // off, off, and the others show none.
        for (size_t i = 0; i < building.buildings.size(); ++i)
            EXPECT_EQ(building.buildings[i].buildingReference->IsActiveSelf(), bought && i == 0) << building.ID << " part " << i;
        EXPECT_EQ(building.line->IsActiveSelf(), !bought) << building.ID;
    }
    // The purchase was on the angel's side, so no devil building may have gained a level.
    for (const Building& building : map->CurrentDevilMap().buildings) EXPECT_EQ(building.Level, 0) << building.ID;
    // The plain engine is shut down by hand; for the first launch the road's destructor did this.
    fresh.Shutdown();
}

} // namespace
