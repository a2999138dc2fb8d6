/*
 * Builds and removes a preview of one level from its config asset, at most one at a time, tracked
 * by tempLevel.
 */
#include "game/level/LevelData.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"

ENGINE_TYPE(Game::LevelData, "Game.LevelData", engine::ConfigAsset, FIELD(levelID), FIELD(isTutorial), FIELD(stageIDs),
            FIELD(characterChangeMultiplier));

namespace Game {

void LevelData::CreateTempLevel() {
    RuntimeLevelCreator* creator = engine::FindFirst<RuntimeLevelCreator>();
    if (creator == nullptr) {
        engine::Log::Error("Level {0}: no level creator in the scene for the preview", levelID);
        return;
    }
    // Has to precede the assignment below, which would otherwise lose the only reference to the
    // earlier preview.
    DeleteTempLevel();
    tempLevel = creator->CreateLevel(*this, "", "", "");
}

void LevelData::DeleteTempLevel() {
    // A preview already destroyed elsewhere reads as null and is skipped.
    if (LevelManager* level = tempLevel.Get()) level->Owner().DestroyImmediate();
    tempLevel = nullptr;
}

} // namespace Game
