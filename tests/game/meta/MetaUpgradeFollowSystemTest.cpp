/*
 * Plays the return to the menu after a level and checks when the city map opens by itself, on
 * which side, and what is stored about it. The fixture wires real controllers in code, and each
 * test moves the game state and reads the results straight away, without stepping the engine.
 * Three results belong together: the open side, the stored level and the number of menu hooks the
 * claw has counted. The hooks run at once when the map stays shut and wait for its closing when it
 * opens.
 */
#include "game/meta/MetaUpgradeFollowSystem.h"

#include "MapRig.h"

#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/InGameAdSettings.h"
#include "game/wallet/Coin.h"

#include "foundation/utilities/DynamicSettings.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using MetaUpgrade::Building;
using MetaUpgrade::BuildingData;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;
using MetaUpgrade::UI::MetaUpgradeUI;
using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;

namespace {

using MetaTests::MakeMap;
using MetaTests::MakePanel;

// A free function, because the engine member is initialised from it before the fixture's
// constructor body runs.
engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.assets = FIXTURES_DIR "/meta";
    return settings;
}

// A game manager with its gameplay and level controllers (no levels), the map system on one angel
// and one devil map, the follow system, and a claw stand-in with its flag on that counts the
// menu hooks.
class FollowSystemTest : public ::testing::Test {
protected:
    FollowSystemTest() {
        // The saves are static and outlive a single test, so upgrades from an earlier one would
        // change which level is next and what it costs.
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        engine::OrvanePlume::UseBackend(std::move(backend));
        hub = &engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
        hub->generalConfig.clawMachine = true;
        claw = &engine::Object::Create("Claw").AddComponent<Claw>();

        auto& fps = engine::Object::Create("DynamicSettings").AddComponent<Pellarin::Utilities::DynamicSettings>();
        auto& cohort = engine::Object::Create("ABTestController").AddComponent<ABTestController>();
        levels = &engine::Object::Create("LevelController").AddComponent<LevelController>();
        engine::Object& gameplayObject = engine::Object::Create("GameplayController");
        // The object is switched off while its component is added and its fields are set, then
        // switched on, so the component wakes with its references in place. The manager and the
        // map object below follow the same pattern.
        gameplayObject.SetActive(false);
        auto& gameplay = gameplayObject.AddComponent<GameplayController>();
        gameplay.levelController = levels;
        gameplayObject.SetActive(true);
        engine::Object& managerObject = engine::Object::Create("GameManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<GameManager>();
        manager->gameplayController = &gameplay;
        manager->dynamicSettings = &fps;
        manager->abTestController = &cohort;
        manager->adSettings = engine::Asset<InGameAdSettings>(&ads, "Test/InGameAdSettings");
        managerObject.SetActive(true);

        engine::Object& mapObject = engine::Object::Create("MetaMap");
        mapObject.SetActive(false);
        system = &mapObject.AddComponent<MetaUpgradeSystem>();
        // One building a side whose first level costs 150 and whose second less (only the next
        // level counts here).
        system->mapsAngel.push_back(MakeMap("Heaven1", true, {{150, 10}}));
        system->mapsDevil.push_back(MakeMap("Hell1", false, {{150, 10}}));
        system->metaUpgradeUIAngel = &MakePanel("AngelPanel");
        system->metaUpgradeUIDevil = &MakePanel("DevilPanel");
        engine::Object& currencyObject = engine::Object::Create("CurrencyPanel");
        currencyObject.AddComponent<engine::CanvasGroup>();
        system->currencyPanel = &currencyObject.AddComponent<CurrencyPanel>();
        system->UICamera = &engine::Object::Create("UI Camera").AddComponent<engine::Camera>();
        // Shares the map system's object, so both wake together when it is switched on, after the
        // link between them is set.
        follow = &mapObject.AddComponent<MetaUpgradeFollowSystem>();
        follow->metaUpgradeSystem = system;
        mapObject.SetActive(true);
        // One step lets the new components start. The wallets are emptied after it, so every test
        // begins at zero whatever starting up does to them.
        engine.Step(0.02);
        Coin::SetAngelCoin(0);
        Coin::SetDemonCoin(0);
    }


    // Back to the menu from a won level at level number `level`.
    void Win(int32_t level) {
        // The level number is set before the state changes, because the decision is taken during
        // the change to Menu and reads it then.
        levels->levelCount = level;
        manager->ChangeCurrentGameState(GameState::FinishSuccess);
        manager->ChangeCurrentGameState(GameState::Menu);
    }
    // Three outcomes in one value: empty for a closed map, true for the angel side, false for the
    // devil side.
    std::optional<bool> OpenSide() const {
        if (!system->IsOpen()) return std::nullopt;
        return system->IsAngel();
    }

    // Members are built in this order, so the log is already capturing when the engine starts. The
    // plain pointers below own nothing and refer to components created in the constructor.
    engine::LogCapture log;
    engine::Engine engine{Settings()};
    InGameAdSettings ads;
    AbTesting::AbTestController* hub = nullptr;
    Claw* claw = nullptr;
    LevelController* levels = nullptr;
    GameManager* manager = nullptr;
    MetaUpgradeSystem* system = nullptr;
    MetaUpgradeFollowSystem* follow = nullptr;
};

} // namespace

TEST_F(FollowSystemTest, TheDecisionAfterAWonLevel) {
    struct Case {
        const char* name;
        std::optional<int32_t> stored; // none: the key is missing
        int32_t level;
        int32_t angel;
        int32_t demon;
        bool reminder;
        std::optional<bool> opens; // the side, or none
        int32_t storedAfter;
        int32_t hooks;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The distance is the level minus the stored one, with an absent key counting as -1: 8 - 3 = 5
    // is enough, 7 - 3 = 4 isn't, and 4 - (-1) = 5 is. Level 3 with no key opens even without
    // coins. The two rows at the int limit need a difference that can't wrap, since 2147483647 -
    // (-1) doesn't fit in 32 bits.
    const std::vector<Case> cases = {
        {"first time at level 3, poor", std::nullopt, 3, 0, 0, false, true, 3, 0},
        {"missing key read as -1 and written", std::nullopt, 2, 0, 0, false, std::nullopt, -1, 1},
        {"distance 4", 3, 7, 1000, 1000, false, std::nullopt, 3, 1},
        {"distance 5, angel affordable", 3, 8, 150, 0, false, true, 8, 0},
        {"distance 5, only devil affordable", 3, 8, 149, 150, false, false, 8, 0},
        {"distance 5, both: angel wins", 3, 8, 150, 150, false, true, 8, 0},
        {"distance 5, nothing affordable", 3, 8, 149, 149, false, std::nullopt, 3, 1},
        {"missing key, level 4 affordable", std::nullopt, 4, 150, 0, false, true, 4, 0},
        {"reminder on: the key is not even read", std::nullopt, 3, 1000, 1000, true, std::nullopt, -99, 1},
        {"level at the int limit", -1, kMax, 150, 0, false, true, kMax, 0},
        {"stored at the limit, level lower", kMax, 8, 150, 0, false, std::nullopt, kMax, 1},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so a map left open by the last one is closed first. This
        // happens before the hook count is read, so hooks run by that closing aren't charged to
        // the new case.
        if (system->IsOpen()) system->Hide(true);
        if (c.stored)
            engine::Prefs::SetInt(MetaUpgradeFollowSystem::UpgradeOpenLevel, *c.stored);
        else
            engine::Prefs::DeleteKey(MetaUpgradeFollowSystem::UpgradeOpenLevel);
        Coin::SetAngelCoin(c.angel);
        Coin::SetDemonCoin(c.demon);
        hub->generalConfig.reminderPopupCityBuilding = c.reminder;
        const int32_t before = claw->MenuOpens();
        Win(c.level);
        EXPECT_EQ(OpenSide(), c.opens) << c.name;
        // The default of -99 is a value no case stores, so reading it back means the key is still
        // absent. That separates the reminder case, which writes nothing, from the one that writes
        // -1.
        EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeFollowSystem::UpgradeOpenLevel, -99), c.storedAfter) << c.name;
        EXPECT_EQ(claw->MenuOpens() - before, c.hooks) << c.name;
    }
}

TEST_F(FollowSystemTest, OnlyAWonLevelReturningToTheMenuCounts) {
    engine::Prefs::DeleteKey(MetaUpgradeFollowSystem::UpgradeOpenLevel);
    // Level 3 with no stored key would open the map after a win, so the lost level is the only
    // reason it stays shut. The key isn't written either, which shows the decision was never
    // reached.
    levels->levelCount = 3;
    manager->ChangeCurrentGameState(GameState::FinishFail);
    manager->ChangeCurrentGameState(GameState::Menu);
    EXPECT_FALSE(system->IsOpen());
    EXPECT_EQ(claw->MenuOpens(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey(MetaUpgradeFollowSystem::UpgradeOpenLevel));
}

TEST_F(FollowSystemTest, TheMapOpenedByItselfRunsTheHooksWhenItCloses) {
    engine::Prefs::DeleteKey(MetaUpgradeFollowSystem::UpgradeOpenLevel);
    Win(3);
    EXPECT_EQ(claw->MenuOpens(), 0);
    // Closing from the overview ends the visit, and only then does the claw get the menu opening
    // that was held back.
    system->Close();
    EXPECT_EQ(claw->MenuOpens(), 1);
}
