#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {
class LevelData;
}
class BonusLevelController;
class BonusLevelData;
class EnvironmentController;
class LevelManager;
class PlayerController;
class PropController;
class RuntimeLevelCreator;

// What the editor's level test builds instead of a pool level.
enum class LevelTestMode : int32_t { ID = 0, Prefab = 1, ShowData = 2 };

// Decides which level definition is played for the stored level number, and builds and
// destroys that level. Three pools: the ordered levels named by `levelOrder`, a random pool of
// every non-tutorial level (used once the ordered ones are done) and the pit-stop levels of
// the remote cadence.
//
// Two tests of the boundary differ on purpose: at launch level N (N ordered levels) draws a
// random level, while a running game that raises N - 1 to N plays the last ordered level.
//
// A pool that cannot serve the index never stops the build: an index outside its pool is
// wrapped into it, an empty pool falls back to the other one (both logged), and with both
// empty nothing is built (logged).
class LevelController : public engine::Component {
public:
    // Set in the scene.
    std::string levelOrder;
    engine::Ref<EnvironmentController> environmentController;
    engine::Asset<engine::Template> playerControllerPrefab;
    engine::Ref<PropController> propController;
    engine::Ref<RuntimeLevelCreator> runtimeLevelCreator;
    std::vector<engine::Asset<Game::LevelData>> levelData;
    std::vector<engine::Asset<Game::LevelData>> pitstopLevelData;
    // Stage cadence settings; kept for the level designers, level creation does not use them.
    int32_t levelOrderCheckpoint = 0;
    int32_t levelCountPerBonus = 0;
    int32_t levelCountToStartBonus = 0;
    std::string bonusStageIds;
    // The bonus levels to draw from; without it CreateBonusLevel builds bonusStageIds.
    engine::Asset<BonusLevelData> bonusLevelData;
    int32_t levelCountPerWheel = 0;
    int32_t levelCountToStartWheel = 0;
    std::string wheelStageId;
    int32_t levelCountPerFever = 0;
    int32_t levelCountToStartFever = 0;
    std::string feverStageIds;
    std::string excludedStages;
    // Editor level test; cleared at the first frame, so a running game always takes a pool.
    bool debugMode = false;
    LevelTestMode levelTestMode = LevelTestMode::ID;
    int32_t testLevelID = 0;
    engine::Asset<engine::Template> testLevelPrefab;

    // Built at the first frame (and again after a cohort switch).
    std::vector<int32_t> levelOrderID;
    std::vector<Game::LevelData*> orderedLevelData;
    std::vector<Game::LevelData*> levelDataRandom;
    std::vector<std::string> bonusStageIdList;
    std::vector<std::string> feverStageIdList;

    // The stored 1-based level number; 0 until the first frame.
    int32_t levelCount = 0;
    // Index into the ordered pool, or into the random pool when isRandom.
    int32_t currentLevelIndex = 0;
    bool isRandom = false;
    int32_t currentLevelID = 0;
    Game::LevelData* activeLevelData = nullptr;
    engine::Ref<LevelManager> activeLevel;
    engine::Ref<PlayerController> playerController;
    engine::Ref<BonusLevelController> activeBonusLevel;

    // A level has been built.
    engine::Event<LevelManager*> LevelLoad;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Builds the level of the current level number: the definition (pit-stop, ordered or
    // random pool), the player, the stages, the environment reset, then LevelLoad.
    void CreateLevelRuntime();
    // Destroys the bonus level, the level root and the player (each when there is one).
    void DestroyLevel();
    void PrepareNewLevel();
    // Raises the level number; without retry also moves the pool index on.
    void IncreaseLevel(bool retry);
    void DecreaseLevel();
    // Whether the stored level is a pit stop: the remote cadence is on, the scene has pit-stop
    // levels, and the level is the first pit stop or a multiple of the rate past it.
    bool IsPitstopLevel() const;
    // Index into pitstopLevelData for the stored level; -1 when there are none.
    int32_t GetPitstopLevelIndex() const;
    // Builds a bonus level root from a random entry of bonusLevelData, or from bonusStageIds
    // without it (no caller in the game).
    void CreateBonusLevel();
    std::string GetFeverStageId();
    // The level definition with that levelID, or the first one when none has it (null when
    // there are none); the editor's level test uses it.
    Game::LevelData* FindLevel(int32_t id) const;

    // Sets levelCount from the store and chooses the pool and index for it.
    void CalculateCurrentLevelIndex();
    // Rebuilds the ordered and random pools (the index is kept); after a cohort switch.
    void UpdateLevelOrder();

    int32_t CurrentLevel() const;
    int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    void SetCurrentLevelIndex(int32_t index) { currentLevelIndex = index; }

    // The rules above as plain functions.
    // Comma-separated integers; pieces that are not integers are skipped.
    static std::vector<int32_t> ParseLevelOrder(std::string_view text);
    // Comma-separated ids, trimmed; empty pieces are dropped.
    static std::vector<std::string> ParseStageIds(std::string_view text);
    static bool IsPitstopLevelNumber(int32_t level, int32_t firstLevel, int32_t rate);
    // (level div count) mod count, for count > 0; -1 otherwise.
    static int32_t PitstopIndexFor(int32_t level, int32_t count);

private:
    void GetLevelOrderIDs();
    void CreateLevelData();
    // The definition for the stored level; null when every pool is empty.
    Game::LevelData* ChooseLevelData();
    void DrawRandomIndex();
};
