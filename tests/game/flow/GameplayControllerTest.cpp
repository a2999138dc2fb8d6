/*
 * Drives a GameplayController through whole runs on a rig of six levels and checks what comes out:
 * finish reports, saved level, haptic pulses and tier bands. The fixture wires controller,
 * settings and rig together and records finish reports in order; the tests move time on with
 * rig_.Step. A run goes NextLevel, StartGameplay, FinishGameplay: a win stores the next level
 * straight away, while a delayed report waits for enough steps. Haptic counts and time scale are
 * reached through static calls, so the fixture clears the first and the test that pauses time
 * restores the second.
 */
#include "../level/LevelControllerRig.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"

#include <gtest/gtest.h>

using engine::HapticKind;
using engine::Haptics;
using RunTests::LevelRig;

namespace {

class GameplayControllerTest : public ::testing::Test {
protected:
    // The order matters: levels and the settings value exist before the object is activated, and
    // the finish listener is added before rig_.Start(), so a report raised during start-up would
    // also be recorded.
    explicit GameplayControllerTest(int32_t storedLevel = 1) : rig_(storedLevel) {
        rig_.DefineOrdered(6);
        settings_.forwardSpeed = 9; // the asset; the run's copy is made from it
        // Created inactive so the fields are in place when the controller is created.
        engine::Object& object = engine::Object::Create("Gameplay");
        object.SetActive(false);
        gameplay_ = &object.AddComponent<GameplayController>();
        gameplay_->levelController = rig_.levels;
        gameplay_->gameSettings = engine::Asset<Game::GameSettings>(&settings_, "Run/GameSettings");
        object.SetActive(true);
        gameplay_->OnGameplayFinished.Add([this](bool success) { reports_.push_back(success); });
        rig_.Start();
        Haptics::ClearPulses();
    }

    int32_t StoredLevel() const { return Save::LevelSaveData::GetLevel(); }

    // Declared before rig_, so it is destroyed after it; the controller's asset handle holds this
    // address.
    Game::GameSettings settings_;
    LevelRig rig_;
    GameplayController* gameplay_ = nullptr;
    std::vector<bool> reports_;
};

} // namespace

TEST_F(GameplayControllerTest, TheRunReadsACopyOfTheSettings) {
    EXPECT_EQ(gameplay_->activeGameSettings->forwardSpeed, 9);
    gameplay_->UpdateSensitivity(0.9f);
    EXPECT_EQ(gameplay_->activeGameSettings->sensitivity, 0.9f);
    EXPECT_EQ(settings_.sensitivity, Game::GameSettings().sensitivity) << "the asset is never written";
}

TEST_F(GameplayControllerTest, ADelayedFinishRaisesTheLevelAtOnceAndReportsInUnscaledTime) {
    gameplay_->NextLevel();
    gameplay_->StartGameplay();
    ASSERT_TRUE(gameplay_->IsActive());
    int callbacks = 0;
    gameplay_->FinishGameplay(true, 3.0f, [&] { ++callbacks; });
    EXPECT_FALSE(gameplay_->IsActive());
    EXPECT_EQ(StoredLevel(), 2) << "raised while the finish plays";
    EXPECT_EQ(rig_.levels->levelCount, 2);

    engine::Time::SetScale(0); // paused: the report still comes
    // 29 steps of 0.1 s make 2.9 s, short of the 3 s delay; the 0.2 s step then reaches 3.1 s.
    // Staying 0.1 s clear on both sides keeps rounding in the sum from deciding the result.
    for (int i = 0; i < 29; ++i) rig_.Step(0.1);
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 0);
    rig_.Step(0.2);
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1);
    engine::Time::SetScale(1);
}

TEST_F(GameplayControllerTest, OnlyTheFirstDelayedFinishOfARunActs) {
    gameplay_->NextLevel();
    gameplay_->StartGameplay();
    gameplay_->FinishGameplay(true, 3.0f, nullptr);  // end of the finish walk
    gameplay_->FinishGameplay(false, 2.2f, nullptr); // a fall after it
    // Zero delay through this overload still counts as a delayed finish and is dropped like the
    // one above.
    gameplay_->FinishGameplay(true, 0.0f, nullptr);
    for (int i = 0; i < 10; ++i) rig_.Step(0.5);
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(StoredLevel(), 2) << "the level is raised once";
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1);
    EXPECT_EQ(Haptics::Count(HapticKind::Failure), 0);

    // The next run may end again.
    gameplay_->NextLevel();
    gameplay_->StartGameplay();
    gameplay_->FinishGameplay(false, 2.5f, nullptr);
    gameplay_->FinishGameplay(false, 2.5f, nullptr); // the continuous road keeps paying
    for (int i = 0; i < 6; ++i) rig_.Step(0.5);
    EXPECT_EQ(reports_, (std::vector<bool>{true, false}));

    // A revive starts a new attempt of the same run.
    rig_.levels->playerController->Revive();
    // The level was 2 after the first win and the failure left it there, so this win stores 3.
    gameplay_->FinishGameplay(true, 0.5f, nullptr);
    rig_.Step(0.6);
    EXPECT_EQ(reports_, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(GameplayControllerTest, TheImmediateFinishAlwaysActs) {
    gameplay_->StartGameplay();
    gameplay_->FinishGameplay(false, 1.0f, nullptr);
    // The one-argument form reports within the call, although a finish is already pending. It does
    // not cancel that one either, so the failure arrives once its 1 s delay has passed.
    gameplay_->FinishGameplay(true); // the debug "next level"
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1);
    rig_.Step(1.1);
    EXPECT_EQ(reports_, (std::vector<bool>{true, false})) << "the pending report still comes";
}

TEST_F(GameplayControllerTest, ABadDelayChangesNothing) {
    gameplay_->StartGameplay();
    // NaN fails every ordered comparison, so a plain check for a negative delay would let it
    // through. The refusal has to come before the run is ended, the level raised or the run marked
    // as finished.
    for (float delay : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(gameplay_->FinishGameplay(true, delay, nullptr), engine::ArgumentError);
    }
    EXPECT_TRUE(gameplay_->IsActive());
    EXPECT_EQ(StoredLevel(), 1);
    gameplay_->FinishGameplay(false, 0.0f, nullptr);
    rig_.Step();
    EXPECT_EQ(reports_, std::vector<bool>{false}) << "a refused call does not count as the run's end";
}

TEST_F(GameplayControllerTest, NextLevelReportsTheLevelNumberAndHandsDownTheBalance) {
    std::vector<int32_t> changes;
    gameplay_->OnLevelChanged.Add([&](int32_t level) { changes.push_back(level); });
    gameplay_->activeGameSettings->balanceSensitivity = 31;
    gameplay_->NextLevel();
    gameplay_->FinishGameplay(true);
    gameplay_->NextLevel();
    EXPECT_EQ(changes, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(rig_.levels->currentLevelID, 2);
    EXPECT_EQ(rig_.levels->playerController->playerRotation->rotationSensitivity, 31);

    // The player reaches the run's settings through the game manager, as in the game scene.
    auto& game = engine::Object::Create("Game").AddComponent<GameManager>();
    game.gameplayController = engine::Ref<GameplayController>(gameplay_);
    gameplay_->UpdateSensitivity(0.7f);
    EXPECT_EQ(rig_.levels->playerController->CurrentHorizontalSpeed(), 0.7f);
}

TEST_F(GameplayControllerTest, PrevLevelOnLevelOneStaysThereAndReportsAWin) {
    // Stepping back goes through a winning finish, with its report and success pulse, yet level 1
    // is the floor for the stored number.
    gameplay_->PrevLevel();
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(rig_.levels->levelCount, 1);
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(Haptics::Count(HapticKind::Success), 1);
}

TEST_F(GameplayControllerTest, TierBandsFromMultipliers) {
    gameplay_->NextLevel();
    PlayerOutfitController* outfit =
        rig_.levels->playerController->Owner().GetComponentInChildren<PlayerOutfitController>();
    ASSERT_NE(outfit, nullptr);
    struct Case {
        const char* text;
        float h0, h1, h2, h3;
    };
    // The run's NeutralHigh is 30; the widths come from the asset (25, 50, 75, 100 -> 25 each).
    gameplay_->activeGameSettings->NeutralHigh = 30;
    // With multipliers, h0 is 30 times the first and each further edge adds 25 times its own:
    // 1_2_1_1 gives 30, 30 + 50 = 80, 105, 130. One bad piece rejects the whole text: 1_x yields
    // 50 for h1, where reading it as 1 would give 55.
    const Case cases[] = {
        {"", 30, 50, 75, 100},       // from the run's copy
        {"1_x", 30, 50, 75, 100},    // a piece that is not a number
        {"abc", 30, 50, 75, 100},
        {"1__2", 30, 50, 75, 100},   // an empty piece
        {"1_inf", 30, 50, 75, 100},
        {"2", 60, 85, 110, 135},     // one number: the rest are 1
        {"1_2_1_1", 30, 80, 105, 130},
        {"0.5_1_1_1_9", 15, 40, 65, 90}, // only four are used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gameplay_->UpdateOutfit(std::string(c.text));
        const auto& bands = outfit->thresholdNew;
        EXPECT_EQ(bands.at(PlayerType::Neutral), engine::Vector2(-c.h0, c.h0));
        EXPECT_EQ(bands.at(PlayerType::Decent), engine::Vector2(c.h0, c.h1));
        EXPECT_EQ(bands.at(PlayerType::Good), engine::Vector2(c.h1, c.h2));
        EXPECT_EQ(bands.at(PlayerType::Angel), engine::Vector2(c.h2, c.h3));
        // The negative tiers mirror the positive ones with the ends swapped, so the lower value
        // stays first: Decent 30 to 50 becomes Naughty -50 to -30.
        EXPECT_EQ(bands.at(PlayerType::Naughty), engine::Vector2(-c.h1, -c.h0));
        EXPECT_EQ(bands.at(PlayerType::Hateful), engine::Vector2(-c.h2, -c.h1));
        EXPECT_EQ(bands.at(PlayerType::Devil), engine::Vector2(-c.h3, -c.h2));
        // Neutral lies on both sides of zero, so its span counts one side, 30 for a band of -30 to
        // 30; Decent counts its full width, 50 - 30 = 20.
        EXPECT_EQ(outfit->TierSpan(PlayerType::Neutral), static_cast<int32_t>(c.h0)) << "half of 2 h0";
        EXPECT_EQ(outfit->TierSpan(PlayerType::Decent), static_cast<int32_t>(c.h1 - c.h0));
    }

    outfit->thresholdNew.erase(PlayerType::Good);
    EXPECT_THROW(gameplay_->UpdateOutfit(), engine::StateError);
    EXPECT_FALSE(outfit->thresholdNew.ContainsKey(PlayerType::Good)) << "nothing written";
}

TEST_F(GameplayControllerTest, ReviveClearsTheFailAndRestartsTheGoodnessOnTheGoalSide) {
    gameplay_->NextLevel();
    PlayerController& player = *rig_.levels->playerController;
    int revives = 0;
    PlayerController::OnRevive.Add(player, [&] { ++revives; });
    player.failed = true;
    // With the goal on the devil side the restart value is negated, which puts -30 inside the
    // mirrored Decent band, -50 to -25, and not on its edge.
    player.goodnessController->isGoalAngel = false;
    player.Revive();
    EXPECT_FALSE(player.failed);
    EXPECT_EQ(player.goodnessController->charityPoint, -30) << "Decent lower bound 25, + 5, devil side";
    EXPECT_EQ(revives, 1);
}
