// The shipped wheel stage in the real game scene: the store panel, the character generator and
// the outfit answer a won character as they do in a run.

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WheelItem.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerReferencer.h"
#include "game/store/CharacterItemData.h"
#include "game/store/StoreManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

constexpr double kFrame = 1.0 / 60;

// Runs the shipped game on scripted services. The constructor finishes the services' set-up before
// it loads scene 0, so the scene's objects start with the shipped configuration already in place.
class GameScene {
public:
    GameScene() : engine_(Settings()) {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The raw pointer is taken before the backend is moved away below. OrvanePlume holds the
        // backend from then on, so sdk only borrows it.
        sdk = backend.get();
        std::ifstream file(std::string(ASSETS_DIR) + "/remote_config.json");
        // A missing or malformed configuration file makes parse throw, which fails the test before
        // the scene loads.
        const nlohmann::json config = nlohmann::json::parse(file);
        for (const auto& [name, item] : config.at("items").items()) sdk->SetRemoteItem(name, item.dump());
        sdk->FinishInitialization();
        sdk->SetRewardedVideoAvailable(true);
        sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Scenes::LoadImmediate(0);
    }
    ~GameScene() { engine_.Shutdown(); }

    bool ToMenu() {
        // At most 3600 frames of 1/60 s run, which is 60 simulated seconds. A start-up that never
        // reaches the menu then returns false instead of hanging the test.
        for (int i = 0; i < 60 * 60; ++i) {
            // Both objects are looked up again in each frame, since they can appear while scenes
            // load. The active level and its player are waited for too, because the test
            // dereferences both.
            const GameManager* manager = engine::FindFirst<GameManager>();
            const LevelController* levels = engine::FindFirst<LevelController>();
            if (manager != nullptr && manager->CurrentGameState() == GameState::Menu && levels != nullptr &&
                levels->activeLevel != nullptr && levels->playerController != nullptr)
                return true;
            engine_.Step(kFrame);
        }
        return false;
    }
    void StepFor(double seconds) {
        // The 1e-9 margin absorbs rounding in the summed frame times. Six frames of 1/60 may add
        // up to just under 0.1, and without the margin a seventh would run.
        const double end = engine::Time::UnscaledTimeAsDouble() + seconds - 1e-9;
        while (engine::Time::UnscaledTimeAsDouble() < end) engine_.Step(kFrame);
    }

    // Declared before engine_, so it exists before the engine is built and is destroyed after it.
    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;

private:
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }
    engine::Engine engine_;
};

// Searches the player's children on every call instead of keeping a pointer, because the won
// character replaces the default one during the test.
PlayerReferencer* Character(PlayerController& player) {
    return player.Owner().GetComponentInChildren<PlayerReferencer>();
}

} // namespace

TEST(WheelScene, AWonCharacterIsWornAtOnceAndKeepsTheRunsTotal) {
    GameScene game;
    ASSERT_TRUE(game.ToMenu());
    LevelController& levels = *engine::FindFirst<LevelController>();
    PlayerController& player = *levels.playerController;
    ASSERT_NE(Character(player), nullptr);
    ASSERT_EQ(Character(player)->Owner().Name(), "DefaultCharacter");

    const engine::Template* stage = engine::Resources::Load<engine::Template>("Stages/Wheel");
    ASSERT_NE(stage, nullptr);
    engine::Object& copy = engine::Spawn(stage->Root(), &levels.activeLevel->Owner());
    WheelOfFortune* wheel = copy.GetComponentInChildren<WheelOfFortune>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->Owner().CompareTag("Wheel"));
    ASSERT_EQ(wheel->wheelItems.size(), 6u);
    // Only the character slot can win (the badges are always eligible, so they get no weight).
    for (auto& slot : wheel->wheelItems) slot->percent = slot->itemType == "Store.Scripts.CharacterItemData" ? 1.0f : 0.0f;
    // The wheel needs frames to turn the new weights into percents. With weight 1 on slot 3 and 0
    // elsewhere, slot 3 must end up with the whole share.
    game.StepFor(0.1);
    ASSERT_NEAR(wheel->percents[3], 1.0f, 1e-5f) << "the locked character makes its slot eligible";
    ASSERT_NEAR(wheel->percents[2], 0.0f, 1e-5f);

    GoodnessController& meter = *player.goodnessController;
    meter.SetGoodness(40);
    int characterPrizes = 0;
    WheelOfFortune::WheelCharacter.Add(*wheel, [&characterPrizes] { ++characterPrizes; });
    wheel->BarCompleted();
    // The prize is due about 3 s after the bar completes. The two waits bracket it: nothing by 2.9
    // s, exactly one prize by 3.1 s.
    game.StepFor(2.9);
    EXPECT_EQ(characterPrizes, 0);
    EXPECT_EQ(Character(player)->Owner().Name(), "DefaultCharacter");
    game.StepFor(0.2);
    EXPECT_EQ(characterPrizes, 1);
    ASSERT_NE(Character(player), nullptr);
    // Any of the store's locked characters can be drawn; the one drawn is selected and worn.
    const auto* won = StoreManager::instance->GetSelectedItem<Store::Scripts::CharacterItemData>();
    ASSERT_NE(won, nullptr);
    EXPECT_NE(won->gameObjectName, "DefaultCharacter");
    EXPECT_EQ(Character(player)->Owner().Name(), won->gameObjectName) << "worn at once";

    game.StepFor(0.3);
    EXPECT_EQ(meter.charityPoint, 40) << "the run's total survives both swaps";
    const PlayerOutfitController* outfit = Character(player)->Owner().GetComponentInChildren<PlayerOutfitController>();
    ASSERT_NE(outfit, nullptr);
    // The new character's outfit has to pick up the kept total of 40, which is Decent here.
    EXPECT_EQ(outfit->ActivePlayerType(), PlayerType::Decent);
    EXPECT_EQ(game.log.Count(engine::LogLevel::Error), 0u);
}
