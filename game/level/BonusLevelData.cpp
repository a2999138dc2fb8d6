/*
 * Picks stage sets for bonus levels, and builds or removes a preview of one. CreateTempBonusLevel
 * hands the chosen entry to the scene's RuntimeLevelCreator and keeps the result in
 * tempBonusLevel, which DeleteTempBonusLevel destroys.
 */
#include "game/level/BonusLevelData.h"

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "game/level/BonusLevelController.h"
#include "game/level/RuntimeLevelCreator.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

ENGINE_TYPE(BonusLevelData, "BonusLevelData", engine::ConfigAsset, FIELD(stageIds));

std::string BonusLevelData::GetRandomStageIds() const {
    if (stageIds.empty()) throw engine::ContentError("BonusLevelData has no stage ids to build a bonus level from");
    // The size is capped at INT32_MAX so the cast cannot overflow. The upper bound of the draw is
    // exclusive: 3 entries give index 0, 1 or 2.
    const auto count = static_cast<int32_t>(std::min<size_t>(stageIds.size(), INT32_MAX));
    return stageIds[static_cast<size_t>(engine::Random::Range(0, count))];
}

void BonusLevelData::CreateTempBonusLevel(int32_t stageIndex) {
    if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= stageIds.size())
        throw engine::ArgumentError(
            fmt::format("BonusLevelData: stage index {} is outside the {} entries", stageIndex, stageIds.size()));
    RuntimeLevelCreator* creator = engine::FindFirst<RuntimeLevelCreator>();
    if (creator == nullptr) {
        engine::Log::Error("BonusLevelData: the scene has no level creator to build a bonus level");
        return;
    }
    tempBonusLevel = creator->CreateBonusLevel(stageIds[static_cast<size_t>(stageIndex)]);
}

void BonusLevelData::DeleteTempBonusLevel() {
    if (BonusLevelController* level = tempBonusLevel.Get()) level->Owner().DestroyImmediate();
    // Cleared even when the level was already gone, so no stale reference stays behind.
    tempBonusLevel = nullptr;
}
