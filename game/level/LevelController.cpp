/*
 * Turns the stored level number into a pool and an index, picks a definition from them and builds
 * the player and the level for it. The first frame parses the id lists, fills the pools and only
 * then chooses the index, because the choice depends on the pool sizes. IncreaseLevel and
 * DecreaseLevel move that index and the stored number, and CreateLevelRuntime reads them at the
 * next build. The static rule functions use no object state.
 */
#include "game/level/LevelController.h"

#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/level/BonusLevelController.h"
#include "game/level/BonusLevelData.h"
#include "game/level/EnvironmentController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/PropController.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <charconv>
#include <limits>

ENGINE_ENUM(LevelTestMode, "LevelTestMode", ID, Prefab, ShowData);
ENGINE_TYPE(LevelController, "LevelController", engine::Component, FIELD(levelOrder), FIELD(environmentController),
            FIELD(playerControllerPrefab), FIELD(propController), FIELD(runtimeLevelCreator), FIELD(levelData),
            FIELD(pitstopLevelData), FIELD(levelOrderCheckpoint), FIELD(levelCountPerBonus),
            FIELD(levelCountToStartBonus), FIELD(bonusStageIds), FIELD(bonusLevelData), FIELD(levelCountPerWheel),
            FIELD(levelCountToStartWheel), FIELD(wheelStageId), FIELD(levelCountPerFever),
            FIELD(levelCountToStartFever), FIELD(feverStageIds), FIELD(excludedStages), FIELD(debugMode),
            FIELD(levelTestMode), FIELD(testLevelID), FIELD(testLevelPrefab));

namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";
// Reads as 1 until the first fever stage has been handed out, then holds 0.
constexpr std::string_view FirstFeverStageKey = "IsFirstFeverStageKey";

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// Hands over each trimmed piece, empty ones included: "3, ,5" gives "3", "" and "5", and an empty
// text gives one empty piece. The callers have to drop the empty ones.
template <typename Each>
void ForEachPiece(std::string_view text, Each each) {
    text = Trim(text);
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        each(Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

int32_t ClampedSize(size_t size) {
    return size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                            : static_cast<int32_t>(size);
}

} // namespace

// --- the rules ---------------------------------------------------------------------------------

std::vector<int32_t> LevelController::ParseLevelOrder(std::string_view text) {
    std::vector<int32_t> ids;
    ForEachPiece(text, [&](std::string_view piece) {
        // from_chars accepts a leading minus but not a plus, so one plus is dropped here: "+7"
        // reads as 7.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be consumed: "12a" stops at the "a" and is skipped, and so is a
        // number too large for int32_t. Duplicates stay, in their order.
        if (error == std::errc() && end == piece.data() + piece.size() && !piece.empty()) ids.push_back(value);
    });
    return ids;
}

std::vector<std::string> LevelController::ParseStageIds(std::string_view text) {
    std::vector<std::string> ids;
    ForEachPiece(text, [&](std::string_view piece) {
        if (!piece.empty()) ids.emplace_back(piece);
    });
    return ids;
}

bool LevelController::IsPitstopLevelNumber(int32_t level, int32_t firstLevel, int32_t rate) {
    if (level == firstLevel) return true;
    // With firstLevel 5 and rate 3, levels 5, 8 and 11 are pit stops. A rate of 0 leaves only
    // level 5 and must return here, before the remainder would divide by zero.
    if (level < firstLevel || rate == 0) return false;
    // Widened to 64 bits because the difference of two int32_t values may not fit in 32.
    const int64_t past = static_cast<int64_t>(level) - static_cast<int64_t>(firstLevel);
    return past % static_cast<int64_t>(rate) == 0;
}

int32_t LevelController::PitstopIndexFor(int32_t level, int32_t count) {
    if (count <= 0) return -1;
    // With count 3, levels 1 and 2 give index 0, levels 3 to 5 give 1, levels 6 to 8 give 2 and
    // level 9 is back at 0. An entry therefore covers a run of levels, not a single one.
    int32_t index = (level / count) % count;
    if (index < 0) index += count;
    return index;
}

// --- life cycle --------------------------------------------------------------------------------

void LevelController::OnFirstFrame() {
    bonusStageIdList = ParseStageIds(bonusStageIds);
    feverStageIdList = ParseStageIds(feverStageIds);
    GetLevelOrderIDs();
    CreateLevelData();
    ABTestController::ABStateUpdated.Add(*this, [this](ABTestState) { UpdateLevelOrder(); });
    debugMode = false;
    CalculateCurrentLevelIndex();
}

void LevelController::OnDestroy() { ABTestController::ABStateUpdated.RemoveAll(*this); }

void LevelController::GetLevelOrderIDs() { levelOrderID = ParseLevelOrder(levelOrder); }

void LevelController::CreateLevelData() {
    levelDataRandom.clear();
    orderedLevelData.clear();
    for (const auto& entry : levelData) {
        if (entry != nullptr && !entry->isTutorial) levelDataRandom.push_back(entry.Get());
    }
    for (const int32_t id : levelOrderID) {
        // The first entry with the id wins. An id listed twice is added twice, and tutorial
        // levels, which the random pool leaves out, are accepted here.
        Game::LevelData* found = nullptr;
        for (const auto& entry : levelData) {
            if (entry != nullptr && entry->levelID == id) {
                found = entry.Get();
                break;
            }
        }
        // An unknown id leaves no gap: the order "4,9,2" without a level 9 gives a pool of two,
        // with level 2 at index 1.
        if (found != nullptr) orderedLevelData.push_back(found);
        else engine::Log::Error("Invalid level id: {0}", id);
    }
}

// The kept index and isRandom may not suit the new pools; ChooseLevelData wraps the index or
// changes the pool at the next build.
void LevelController::UpdateLevelOrder() {
    GetLevelOrderIDs();
    CreateLevelData();
}

// --- the level number and the pool index -------------------------------------------------------

int32_t LevelController::CurrentLevel() const { return Save::LevelSaveData::GetLevel(); }

void LevelController::DrawRandomIndex() {
    isRandom = true;
    currentLevelIndex = engine::Random::Range(0, ClampedSize(levelDataRandom.size()));
}

void LevelController::CalculateCurrentLevelIndex() {
    levelCount = Save::LevelSaveData::GetLevel();
    const int32_t ordered = ClampedSize(orderedLevelData.size());
    // With 5 ordered levels, stored levels 1 to 4 take indexes 0 to 3 and level 5 already draws at
    // random. For a level of at least 1, an empty ordered pool also goes to the draw, so the
    // remainder below never divides by zero.
    if (levelCount < ordered) {
        currentLevelIndex = (levelCount - 1) % ordered; // the level is at least 1: no negative index
        isRandom = false;
    } else {
        DrawRandomIndex();
    }
}

void LevelController::IncreaseLevel(bool retry) {
    if (!retry) {
        // With 5 ordered levels and level 4 held, the index goes from 3 to 4, the last ordered
        // entry. With level 5 held, the draw below replaces it.
        if (currentLevelIndex < std::numeric_limits<int32_t>::max()) ++currentLevelIndex;
        // The level number held before the raise decides, so the last ordered level is still
        // played when a running game reaches it.
        if (levelCount < ClampedSize(orderedLevelData.size())) isRandom = false;
        else DrawRandomIndex();
    }
    // A retry raises the stored number too, but keeps pool and index, so the same pool entry is
    // chosen again unless the new number is a pit stop.
    levelCount = Save::LevelSaveData::IncreaseLevel();
}

void LevelController::DecreaseLevel() {
    currentLevelIndex = currentLevelIndex > 0 ? currentLevelIndex - 1 : 0;
    if (levelCount < ClampedSize(orderedLevelData.size())) isRandom = false;
    else DrawRandomIndex();
    levelCount = Save::LevelSaveData::DecreaseLevel();
}

// --- pit stops ---------------------------------------------------------------------------------

bool LevelController::IsPitstopLevel() const {
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    if (hub == nullptr || !hub->pitstopConfig.pitstopActive) return false;
    // Tested after the switch, so the warning appears only while pit stops are on.
    if (pitstopLevelData.empty()) {
        engine::Log::Warning("Pit stops are on but the scene has no pit-stop level: a pool level is played");
        return false;
    }
    return IsPitstopLevelNumber(Save::LevelSaveData::GetLevel(), hub->pitstopConfig.firstPitstopLevel,
                                hub->pitstopConfig.pitstopLevelRate);
}

int32_t LevelController::GetPitstopLevelIndex() const {
    return PitstopIndexFor(Save::LevelSaveData::GetLevel(), ClampedSize(pitstopLevelData.size()));
}

// --- building ----------------------------------------------------------------------------------

Game::LevelData* LevelController::ChooseLevelData() {
    if (IsPitstopLevel()) {
        // IsPitstopLevel has ruled out an empty list, so the index cannot be -1 here.
        const int32_t index = GetPitstopLevelIndex();
        if (Game::LevelData* pitstop = pitstopLevelData[static_cast<size_t>(index)].Get()) return pitstop;
        engine::Log::Error("Pit-stop level {0} is not set: a pool level is played", index);
    }
    if ((isRandom ? levelDataRandom : orderedLevelData).empty()) {
        const std::vector<Game::LevelData*>& other = isRandom ? orderedLevelData : levelDataRandom;
        if (other.empty()) {
            engine::Log::Error("No level to build: the ordered and the random level pools are empty");
            return nullptr;
        }
        engine::Log::Warning("The {0} level pool is empty: the {1} pool is used", isRandom ? "random" : "ordered",
                             isRandom ? "ordered" : "random");
        // Flipped so that the flag names the pool really used. The index was chosen for the other
        // pool and may need the wrap below.
        isRandom = !isRandom;
    }
    const std::vector<Game::LevelData*>& pool = isRandom ? levelDataRandom : orderedLevelData;
    const int32_t size = ClampedSize(pool.size());
    if (currentLevelIndex < 0 || currentLevelIndex >= size) {
        // With 4 levels, index 9 becomes 1, and index -1 becomes 3 because a negative remainder is
        // raised by the size. The size is not 0, since the empty case was settled above.
        int32_t wrapped = currentLevelIndex % size;
        if (wrapped < 0) wrapped += size;
        engine::Log::Warning("Level index {0} is outside the {1} pool of {2} levels: index {3} is played",
                             currentLevelIndex, isRandom ? "random" : "ordered", size, wrapped);
        // Stored back, so the next IncreaseLevel counts on from the entry really played.
        currentLevelIndex = wrapped;
    }
    return pool[static_cast<size_t>(currentLevelIndex)];
}

Game::LevelData* LevelController::FindLevel(int32_t id) const {
    Game::LevelData* first = nullptr;
    for (const auto& entry : levelData) {
        if (entry == nullptr) continue;
        if (entry->levelID == id) return entry.Get();
        if (first == nullptr) first = entry.Get();
    }
    return first;
}

void LevelController::CreateLevelRuntime() {
    // The definition is chosen before the player is spawned, so a build that has nothing to
    // build leaves nothing behind.
    Game::LevelData* definition = nullptr;
    if (debugMode && levelTestMode == LevelTestMode::ID) definition = FindLevel(testLevelID);
    else definition = ChooseLevelData();
    if (definition == nullptr) return;

    if (playerControllerPrefab == nullptr) {
        engine::Log::Error("LevelController has no player template: no level is built");
        return;
    }
    if (runtimeLevelCreator == nullptr) {
        engine::Log::Error("LevelController has no level creator: no level is built");
        return;
    }
    engine::Object& playerObject = engine::Spawn(playerControllerPrefab->Root());
    PlayerController* player = playerObject.GetComponent<PlayerController>();
    if (player == nullptr) {
        engine::Log::Error("The player template '{0}' has no PlayerController: no level is built",
                           playerControllerPrefab.Path());
        playerObject.DestroyImmediate();
        return;
    }

    LevelManager* root = nullptr;
    try {
        root = runtimeLevelCreator->CreateLevel(*definition, "", "", "");
    } catch (...) {
        // No member refers to the new player yet, so DestroyLevel could not find it; it has to be
        // removed here before the exception travels on.
        playerObject.DestroyImmediate();
        throw;
    }
    if (root == nullptr) {
        engine::Log::Error("Level {0} could not be built", definition->levelID);
        playerObject.DestroyImmediate();
        return;
    }

    // The members are set only once both the player and the level root exist, so a failed build
    // never makes them point at a partial level.
    playerController = engine::Ref<PlayerController>(player);
    activeLevelData = definition;
    activeLevel = engine::Ref<LevelManager>(root);
    currentLevelID = root->levelID;

    if (!root->splineList.empty()) player->splineList = root->splineList;
    else player->splineComputer = root->splineComputer;

    if (EnvironmentController* environment = environmentController.Get()) {
        environment->ResetSkybox();
        environment->SetWater(root->FinishController());
    }
    if (PropController* props = propController.Get()) props->ResetEnvironmentObjects(levelCount);

    root->SetPlayer(player);
    // Raised last, so listeners find the active level, its player and the reset surroundings in
    // place.
    LevelLoad.Raise(root);
}

void LevelController::DestroyLevel() {
    if (BonusLevelController* bonus = activeBonusLevel.Get()) bonus->Owner().Destroy();
    if (LevelManager* level = activeLevel.Get()) level->Owner().Destroy();
    if (PlayerController* player = playerController.Get()) player->Owner().Destroy();
    // Only the object references are cleared; activeLevelData and currentLevelID go on describing
    // the last level built.
    activeBonusLevel = nullptr;
    activeLevel = nullptr;
    playerController = nullptr;
    engine::Resources::FreeUnusedAssets();
}

void LevelController::PrepareNewLevel() {
    // The build overwrites the references to the old level and player, so both must be destroyed
    // while they can still be reached.
    DestroyLevel();
    CreateLevelRuntime();
}

void LevelController::CreateBonusLevel() {
    if (runtimeLevelCreator == nullptr) {
        engine::Log::Error("LevelController has no level creator: no bonus level is built");
        return;
    }
    const BonusLevelData* data = bonusLevelData.Get();
    const std::string stageIds = data != nullptr ? data->GetRandomStageIds() : bonusStageIds;
    activeBonusLevel = engine::Ref<BonusLevelController>(runtimeLevelCreator->CreateBonusLevel(stageIds));
}

std::string LevelController::GetFeverStageId() {
    if (feverStageIdList.empty()) {
        engine::Log::Warning("GetFeverStageId: no fever stage ids are set");
        return {};
    }
    // A missing entry counts as 1, so the first call returns the front id, and the 0 stored then
    // sends later calls to the draw.
    if (engine::Prefs::GetInt(FirstFeverStageKey, 1) == 1) {
        engine::Prefs::SetInt(FirstFeverStageKey, 0);
        return feverStageIdList.front();
    }
    // Later draws leave out the first id: with A, B and C, Range(1, 3) picks B or C. A single id
    // is returned every time.
    if (feverStageIdList.size() >= 2)
        return feverStageIdList[static_cast<size_t>(engine::Random::Range(1, ClampedSize(feverStageIdList.size())))];
    return feverStageIdList.front();
}
