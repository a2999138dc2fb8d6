/*
 * Counts level clears and remembers the last loaded level, with no check that the two calls
 * alternate.
 */
#include "game/liveops/CollectibleController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Common::Collectibles {

void CollectibleController::OnLevelCleared() { ++clearCalls_; }

// Overwrites the previous level; -1 means none was loaded yet.
void CollectibleController::OnLevelLoaded(int32_t levelIndex) { lastLoadedLevel_ = levelIndex; }

} // namespace Orvane::Optimisation::Common::Collectibles

ENGINE_TYPE(Orvane::Optimisation::Common::Collectibles::CollectibleController,
            "Orvane.Optimisation._Common.Collectibles.CollectibleController", engine::Component,
            FIELD(collectibleViewPrefab));
