#include "game/liveops/CollectibleController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::_Common::Collectibles {

void CollectibleController::OnLevelCleared() { ++clearCalls_; }

void CollectibleController::OnLevelLoaded(int32_t levelIndex) { lastLoadedLevel_ = levelIndex; }

} // namespace Orvane::Optimisation::_Common::Collectibles

ENGINE_TYPE(Orvane::Optimisation::_Common::Collectibles::CollectibleController,
            "Orvane.Optimisation._Common.Collectibles.CollectibleController", engine::Component);
