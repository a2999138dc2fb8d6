/*
 * Drives the level controller through a LevelRig and reads back the ordered and random pools, the
 * level number, the pool index and the built level. Levels and their order text are set up before
 * Start, which builds the pools; a later change of the text takes effect through UpdateLevelOrder
 * or the cohort event. The level number selects a pool and an index, CreateLevelRuntime turns
 * these into a level with its player, and DestroyLevel takes them away. Order parsing and pit-stop
 * arithmetic are static, so tables check them without a rig.
 */
#include "LevelControllerRig.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/level/FinishController.h"
#include "game/level/LevelManager.h"
#include "engine/content/Spawn.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"
#include "game/store/StoreManager.h"

#include <gtest/gtest.h>

#include <limits>

using engine::LogCapture;
using engine::LogLevel;
using RunTests::LevelRig;

namespace {

// Reduces a pool to its ids in pool order, so a comparison also catches a wrong order or a lost
// duplicate, and a failure prints numbers instead of pointers.
std::vector<int32_t> IdsOf(const std::vector<Game::LevelData*>& pool) {
    std::vector<int32_t> ids;
    for (const Game::LevelData* level : pool) ids.push_back(level->levelID);
    return ids;
}

// The hub with the pit-stop cadence on.
void PitstopsOn(int32_t first = 5, int32_t rate = 5) {
    // The controller finds this component through AbTestController::Instance(), so creating the
    // object is enough and nothing has to be handed to the rig.
    auto& hub = engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
    hub.pitstopConfig.pitstopActive = true;
    hub.pitstopConfig.firstPitstopLevel = first;
    hub.pitstopConfig.pitstopLevelRate = rate;
}

} // namespace

// --- the ordered pool --------------------------------------------------------------------------

TEST(LevelControllerOrder, PiecesAreTrimmedAndNonNumbersSkipped) {
    struct Case {
        const char* text;
        std::vector<int32_t> ids;
    };
    // Empty pieces vanish, and a leading plus or minus belongs to the number. A piece must be a
    // number as a whole: 1.5 and 2x are dropped, not cut down to 1 and 2. 99999999999 does not fit
    // in 32 bits and is dropped too, not wrapped or clamped.
    const Case cases[] = {
        {"3, 1, x , 3", {3, 1, 3}},
        {"  7,8  ", {7, 8}},
        {"", {}},
        {",,", {}},
        {"+4, -2, 1.5, 2x, 99999999999", {4, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LevelController::ParseLevelOrder(c.text), c.ids);
    }
}

TEST(LevelControllerOrder, OrderedPoolFollowsTheIdsAndTheRandomPoolSkipsTutorials) {
    LevelRig rig;
    // The second argument marks a tutorial: level 1 may stand in the ordered pool but is kept out
    // of the random one.
    rig.Define(1, true);
    rig.Define(3);
    rig.Define(4);
    rig.levels->levelOrder = "3, 1, x , 3";
    LogCapture log;
    rig.Start();
    EXPECT_EQ(IdsOf(rig.levels->orderedLevelData), (std::vector<int32_t>{3, 1, 3}));
    // The random pool comes from the definitions, not from the order text, so level 3 appears once
    // here although the text names it twice.
    EXPECT_EQ(IdsOf(rig.levels->levelDataRandom), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(log.IsQuiet()) << "a piece that is not a number is skipped silently";

    // Here the piece is a valid number without a level behind it. Unlike "x" it is logged as an
    // error, and the pool shrinks to the ids that were found.
    rig.levels->levelOrder = "1, 9";
    rig.levels->UpdateLevelOrder();
    EXPECT_EQ(IdsOf(rig.levels->orderedLevelData), (std::vector<int32_t>{1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid level id: 9"));
}

// The index is a position, not a level: index 2 meant level 3 before the switch and means level 4
// in the new order 6, 5, 4.
TEST(LevelControllerOrder, ACohortSwitchRebuildsThePoolsAndKeepsTheIndex) {
    LevelRig rig(3);
    rig.DefineOrdered(6);
    rig.Start();
    ASSERT_EQ(rig.levels->currentLevelIndex, 2);
    rig.levels->levelOrder = "6, 5, 4";
    // The new text has no effect until this event makes the controller read it again, so the text
    // has to be set first.
    ABTestController::ABStateUpdated.Raise(ABTestState::Control);
    EXPECT_EQ(IdsOf(rig.levels->orderedLevelData), (std::vector<int32_t>{6, 5, 4}));
    EXPECT_EQ(rig.levels->currentLevelIndex, 2);
    EXPECT_FALSE(rig.levels->isRandom);
}

// --- the pool index ----------------------------------------------------------------------------

TEST(LevelControllerIndex, ALaunchPlaysOrderedLevelsBelowNAndRandomOnesFromN) {
    struct Case {
        int32_t stored;
        bool random;
        int32_t index; // ordered index; -1: any index of the random pool
    };
    // With N = 20 ordered levels, a stored 19 gives index 18, while a stored 20 already draws at
    // random. A launch therefore does not reach the twentieth ordered level by its number; a
    // running game does, as the next test shows.
    const Case cases[] = {{1, false, 0}, {2, false, 1}, {19, false, 18}, {20, true, -1}, {21, true, -1}, {500, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh rig for each case, since the stored number is read at the start and one case
        // must not leave its pools or index to the next.
        LevelRig rig(c.stored);
        rig.DefineOrdered(20);
        rig.Start();
        EXPECT_EQ(rig.levels->levelCount, c.stored);
        EXPECT_EQ(rig.levels->isRandom, c.random);
        if (c.index >= 0) {
            EXPECT_EQ(rig.levels->currentLevelIndex, c.index);
        } else {
            EXPECT_GE(rig.levels->currentLevelIndex, 0);
            // DefineOrdered(20) makes 20 levels, but one of them is a tutorial, which leaves
            // random indices 0 to 18.
            EXPECT_LT(rig.levels->currentLevelIndex, 19) << "19 non-tutorial levels";
        }
    }
}

TEST(LevelControllerIndex, ARunningGameReachesTheLastOrderedLevelThenDrawsRandomOnes) {
    LevelRig rig(19);
    rig.DefineOrdered(20);
    rig.Start();
    EXPECT_EQ(rig.levels->currentLevelIndex, 18);

    // False means the level was won: the number and the index both move on, 19 to 20 and 18 to 19,
    // and the new number is saved.
    rig.levels->IncreaseLevel(false); // won level 19
    EXPECT_EQ(rig.levels->levelCount, 20);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 20);
    EXPECT_FALSE(rig.levels->isRandom);
    EXPECT_EQ(rig.levels->currentLevelIndex, 19) << "level 20 of a running game is the last ordered level";

    rig.levels->IncreaseLevel(false); // won level 20
    EXPECT_EQ(rig.levels->levelCount, 21);
    // Number 21 is past the 20 ordered levels, so the index now refers to the random pool and is
    // limited by its 19 entries.
    EXPECT_TRUE(rig.levels->isRandom);
    EXPECT_LT(rig.levels->currentLevelIndex, 19);

    // The index was drawn at random, so it has to be remembered before the retry instead of being
    // compared with a fixed number.
    const int32_t index = rig.levels->currentLevelIndex;
    rig.levels->IncreaseLevel(true); // a retry raises the number only
    EXPECT_EQ(rig.levels->levelCount, 22);
    EXPECT_EQ(rig.levels->currentLevelIndex, index);
}

// The first call goes from level 2 to level 1. The second has nothing below to go to and must
// leave number and index alone, since an index of -1 would lie outside the pool.
TEST(LevelControllerIndex, DecreasingStopsAtLevelOneAndIndexZero) {
    LevelRig rig(2);
    rig.DefineOrdered(6);
    rig.Start();
    rig.levels->DecreaseLevel();
    EXPECT_EQ(rig.levels->levelCount, 1);
    EXPECT_EQ(rig.levels->currentLevelIndex, 0);
    rig.levels->DecreaseLevel();
    EXPECT_EQ(rig.levels->levelCount, 1);
    EXPECT_EQ(rig.levels->currentLevelIndex, 0);
    EXPECT_FALSE(rig.levels->isRandom);
}

// --- pit stops ---------------------------------------------------------------------------------

TEST(LevelControllerPitstop, PitStopsStartAtTheFirstLevelAndRepeatAtTheRate) {
    struct Case {
        int32_t level, first, rate;
        bool pitstop;
    };
    // The extreme values check that the distance from the first level does not overflow. Max - Min
    // is 4294967295, which leaves 1 when divided by Max, so that case is no pit stop; in 32 bits
    // the subtraction itself would overflow.
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    // A level below the first one is refused even when the distance divides evenly, as with level
    // 5, first 10, rate 5. Rate 0 leaves the first level as the one pit stop and must not cause a
    // division by zero. The sign of the rate does not matter: 9 - 5 = 4 divides by -2, 8 - 5 = 3
    // does not.
    const Case cases[] = {
        {5, 5, 5, true},    {10, 5, 5, true},   {15, 5, 5, true},  {4, 5, 5, false},  {6, 5, 5, false},
        {1, 5, 5, false},   {5, 10, 5, false},  {10, 10, 5, true}, {20, 10, 5, true}, {0, 10, 5, false},
        {7, 7, 0, true},    {14, 7, 0, false},  {9, 5, -2, true},  {8, 5, -2, false}, {Max, Min, Max, false},
        {Max, Min, -1, true}, {Min, Max, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L=" << c.level << " F=" << c.first << " R=" << c.rate);
        EXPECT_EQ(LevelController::IsPitstopLevelNumber(c.level, c.first, c.rate), c.pitstop);
    }
}

TEST(LevelControllerPitstop, TheIndexIsLevelDivCountModCount) {
    struct Case {
        int32_t level, count, index;
    };
    // Whole-number division comes first: 10 / 2 = 5 and 5 mod 2 = 1, then 15 / 2 = 7 and 7 mod 2 =
    // 1. Neighbouring pit stops can thus share an index. A count of 0 gives -1 instead of dividing
    // by zero.
    const Case cases[] = {{5, 2, 0}, {10, 2, 1}, {15, 2, 1}, {20, 2, 0}, {5, 1, 0}, {7, 3, 2}, {5, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L=" << c.level << " C=" << c.count);
        EXPECT_EQ(LevelController::PitstopIndexFor(c.level, c.count), c.index);
    }
}

TEST(LevelControllerPitstop, APitStopLevelIsBuiltFromThePitStopList) {
    // Level 10 is the second pit stop of the 5, 10, 15 cadence, and it also lies past the six
    // ordered levels, so the pool index is a random draw.
    LevelRig rig(10);
    rig.DefineOrdered(6);
    rig.Define(101, false, true);
    rig.Define(102, false, true);
    PitstopsOn();
    rig.Start();
    EXPECT_TRUE(rig.levels->IsPitstopLevel());
    // Two pit-stop levels are defined: 10 / 2 = 5 and 5 mod 2 = 1, the second of them, which is
    // level 102.
    EXPECT_EQ(rig.levels->GetPitstopLevelIndex(), 1);
    const int32_t index = rig.levels->currentLevelIndex;
    rig.levels->CreateLevelRuntime();
    EXPECT_EQ(rig.levels->currentLevelID, 102);
    EXPECT_EQ(rig.levels->currentLevelIndex, index) << "a pit stop leaves the pool index alone";
}

TEST(LevelControllerPitstop, WithoutPitStopLevelsTheCadenceIsIgnored) {
    LevelRig rig(5);
    rig.DefineOrdered(6);
    PitstopsOn();
    rig.Start();
    LogCapture log;
    EXPECT_FALSE(rig.levels->IsPitstopLevel());
    EXPECT_EQ(rig.levels->GetPitstopLevelIndex(), -1);
    // Asking whether this is a pit stop and asking for its index give one warning between them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    rig.levels->CreateLevelRuntime();
    // Number 5 is below the six ordered levels, so the normal rule gives index 4 and with it level
    // 5.
    EXPECT_EQ(rig.levels->currentLevelID, 5) << "the ordered level of the number is played";
}

// Level 5 would be a pit stop by its number and a pit-stop level is defined, so the missing hub
// and then the cleared flag are what decide.
TEST(LevelControllerPitstop, WithTheCadenceOffNoLevelIsAPitStop) {
    LevelRig rig(5);
    rig.DefineOrdered(6);
    rig.Define(101, false, true);
    rig.Start();
    EXPECT_FALSE(rig.levels->IsPitstopLevel()) << "no hub";
    PitstopsOn();
    AbTesting::AbTestController::Instance()->pitstopConfig.pitstopActive = false;
    EXPECT_FALSE(rig.levels->IsPitstopLevel());
}

// --- building ----------------------------------------------------------------------------------

TEST(LevelControllerBuild, BuildsTheLevelAndHandsItThePlayer) {
    LevelRig rig(2);
    rig.DefineOrdered(6);
    engine::Object& levelWater = engine::Object::Create("LevelWater");
    engine::Object& finishWater = engine::Object::Create("FinishWater");
    rig.environment->levelWater = levelWater;
    rig.environment->finishWater = finishWater;
    rig.environment->levelWaterDepth = -3;
    rig.environment->finishWaterDepth = -5;
    // One level per theme, and two plain themes, so level 2 shows theme 1 without props.
    rig.props->unlockLevelCount = 1;
    rig.props->propsOld.resize(2);
    rig.Start();
    // The sky starts on another slot, so finding Neutral after the build proves that the build set
    // it.
    rig.environment->SkyboxColorChange(EnvironmentController::Demon, 0);
    // Filled in by the LevelLoad event, to show that listeners receive the same level that the
    // controller keeps as its active one.
    LevelManager* loaded = nullptr;
    rig.levels->LevelLoad.Add([&](LevelManager* level) { loaded = level; });

    rig.levels->CreateLevelRuntime();
    LevelManager* level = rig.levels->activeLevel.Get();
    PlayerController* player = rig.levels->playerController.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(loaded, level);
    EXPECT_EQ(rig.levels->currentLevelID, 2);
    EXPECT_EQ(rig.levels->activeLevelData, rig.definitions[1].get());
    EXPECT_EQ(level->player.Get(), player);
    ASSERT_EQ(level->splineList.size(), 1u);
    EXPECT_EQ(player->splineList, level->splineList);
    EXPECT_EQ(rig.environment->SkySlot(), EnvironmentController::Neutral);
    ASSERT_NE(level->FinishController(), nullptr);
    const engine::Object& finish = level->FinishController()->Owner();
    // Both waters lie 11.5 units beyond the finish, along its forward direction. Only x and z come
    // from that point; the height is the depth set above, -3 and -5.
    const engine::Vector3 ahead = finish.Position() + finish.Forward() * 11.5f;
    EXPECT_TRUE(engine::Vector3::Approximately(levelWater.Position(), {ahead.x, -3, ahead.z}, 1e-4f));
    EXPECT_TRUE(engine::Vector3::Approximately(finishWater.Position(), {ahead.x, -5, ahead.z}, 1e-4f));
    EXPECT_TRUE(engine::Quaternion::Approximately(finishWater.Rotation(), finish.Rotation(), 1e-5f));
    EXPECT_EQ(rig.props->CurrentTheme(), 1);

    // The controller drops its reference at once, while the objects are looked for after one more
    // frame.
    rig.levels->DestroyLevel();
    EXPECT_EQ(rig.levels->activeLevel, nullptr);
    rig.Step();
    EXPECT_TRUE(engine::FindAll<PlayerController>().empty());
    EXPECT_TRUE(engine::FindAll<LevelManager>().empty());
}

TEST(LevelControllerBuild, AnIndexOutsideItsPoolIsWrappedIntoIt) {
    LevelRig rig(2);
    rig.DefineOrdered(6);
    rig.Start();
    // The ordered pool has six entries, so 8 wraps to 8 mod 6 = 2, which is level 3.
    rig.levels->SetCurrentLevelIndex(8); // a random-pool index kept for the ordered pool
    LogCapture log;
    rig.levels->CreateLevelRuntime();
    EXPECT_EQ(rig.levels->currentLevelIndex, 2);
    EXPECT_EQ(rig.levels->currentLevelID, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    rig.levels->DestroyLevel();
    // A plain C++ remainder of -1 by 6 would be -1, still outside the pool; the wrap has to give
    // 5, the last entry.
    rig.levels->SetCurrentLevelIndex(-1);
    rig.levels->CreateLevelRuntime();
    EXPECT_EQ(rig.levels->currentLevelIndex, 5);
}

TEST(LevelControllerBuild, AnEmptyPoolFallsBackToTheOther) {
    LevelRig rig(3); // past the two ordered levels: the random pool is asked for
    // Both levels are tutorials, which keeps the random pool empty although levels exist.
    rig.Define(1, true);
    rig.Define(2, true);
    rig.levels->levelOrder = "1,2";
    rig.Start();
    ASSERT_TRUE(rig.levels->isRandom);
    LogCapture log;
    rig.levels->CreateLevelRuntime();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The random level pool is empty: the ordered pool is used"));
    // The flag follows the pool that was really used, so the index is read against the right list
    // afterwards.
    EXPECT_FALSE(rig.levels->isRandom);
    EXPECT_NE(rig.levels->activeLevel, nullptr);
}

TEST(LevelControllerBuild, WithBothPoolsEmptyNothingIsBuiltAndNoPlayerIsLeft) {
    LevelRig rig(1);
    rig.Start();
    LogCapture log;
    rig.levels->CreateLevelRuntime();
    rig.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No level to build: the ordered and the random level pools are empty"));
    EXPECT_EQ(rig.levels->activeLevel, nullptr);
    EXPECT_EQ(rig.levels->playerController, nullptr);
    // Inactive objects are included, so a player that was merely switched off instead of removed
    // would be found.
    EXPECT_TRUE(engine::FindAll<PlayerController>(engine::Include::Inactive).empty());
    EXPECT_TRUE(engine::FindAll<LevelManager>(engine::Include::Inactive).empty());
}

// --- the rest ----------------------------------------------------------------------------------

TEST(LevelControllerFever, TheFirstCallGivesTheFirstIdThenTheOthers) {
    LevelRig rig;
    rig.levels->feverStageIds = "F1, F2 ,F3";
    rig.Start();
    EXPECT_EQ(rig.levels->GetFeverStageId(), "F1");
    // The key is read with a default of 1, the opposite of the expected 0, so a key that was not
    // written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt("IsFirstFeverStageKey", 1), 0);
    // Repeated draws, because one could miss F1 by luck. The ids also come back without the spaces
    // around F2 in the text.
    for (int i = 0; i < 20; ++i) {
        const std::string id = rig.levels->GetFeverStageId();
        EXPECT_TRUE(id == "F2" || id == "F3") << id;
    }
    // With one id there are no others to draw from, so the first is returned again instead of
    // nothing.
    rig.levels->feverStageIdList = {"Only"};
    EXPECT_EQ(rig.levels->GetFeverStageId(), "Only");
    rig.levels->feverStageIdList.clear();
    LogCapture log;
    EXPECT_EQ(rig.levels->GetFeverStageId(), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(LevelControllerTestMode, DebugModeIsClearedAtTheFirstFrame) {
    LevelRig rig(1);
    rig.DefineOrdered(6);
    rig.levels->debugMode = true;
    rig.levels->testLevelID = 4;
    rig.Start();
    EXPECT_FALSE(rig.levels->debugMode);
    EXPECT_EQ(rig.levels->FindLevel(4)->levelID, 4);
    // Since an unknown id gives a level too, a caller that needs an exact match must compare
    // levelID itself.
    EXPECT_EQ(rig.levels->FindLevel(77)->levelID, 1) << "the first level when none matches";
}

TEST(LevelControllerPlayerTemplate, TheGamesPlayerTemplateIsWired) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    // The engine has to exist before templates are loaded and spawned, and it works on the game's
    // own content folder here.
    engine::Engine engine(settings);
    // The character comes from the store's selection.
    const engine::Template* store = engine::Resources::Load<engine::Template>("Shell/StoreManager");
    ASSERT_NE(store, nullptr);
    // The store is loaded before the player is spawned, as the spawn takes the character from its
    // selection.
    engine::Spawn(store->Root()).GetComponent<StoreManager>()->LoadStore();
    const engine::Template* player = engine::Resources::Load<engine::Template>("Player/Player");
    ASSERT_NE(player, nullptr);
    engine::Object& copy = engine::Spawn(player->Root());
    const PlayerController* controller = copy.GetComponent<PlayerController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->goodnessController, nullptr);
    EXPECT_NE(controller->playerFinishController, nullptr);
    EXPECT_NE(controller->playerRotation, nullptr);
    ASSERT_NE(controller->player, nullptr);
    EXPECT_EQ(controller->player->Parent(), &copy) << "the character lands directly under the root";
    const PlayerOutfitController* outfit = copy.GetComponentInChildren<PlayerOutfitController>();
    ASSERT_NE(outfit, nullptr);
    // The goodness controller must point at the outfit of this very copy, not at one in the
    // template.
    EXPECT_EQ(controller->goodnessController->playerOutfitController.Get(), outfit);
    EXPECT_EQ(outfit->thresholdNew.Count(), 7);
    // Each threshold holds a low and a high bound; Devil and Angel sit at the two ends, -100 to
    // -75 and 75 to 100.
    EXPECT_EQ(outfit->thresholdNew.at(PlayerType::Devil), engine::Vector2(-100, -75));
    EXPECT_EQ(outfit->thresholdNew.at(PlayerType::Angel), engine::Vector2(75, 100));
}
