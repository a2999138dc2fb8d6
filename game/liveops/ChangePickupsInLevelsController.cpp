/*
 * Picks a level's pickup set by dividing the level into blocks and wrapping the block number over
 * the list.
 */
#include "game/liveops/ChangePickupsInLevelsController.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/store/CollectibleItemData.h"

#include <cmath>

namespace Orvane::Optimisation::ChangePickupsInLevels {

CollectibleItemData* ChangePickupsInLevelsController::GetPickupsForLevel(int32_t level) const {
    // An empty list has to leave here, since the wrap below divides by its size.
    if (collectibles.empty()) return nullptr;
    if (levelInterval <= 0) {
        engine::Log::Error("ChangePickupsInLevelsController: levelInterval must be positive, is {}", levelInterval);
        return nullptr;
    }
    // Floored as a double because integer division would round level -1 up to block 0. With
    // interval 5 and three sets, level 12 gives set 2 and level 17 wraps to set 0.
    const auto block = static_cast<int64_t>(std::floor(static_cast<double>(level) / levelInterval));
    const auto count = static_cast<int64_t>(collectibles.size());
    // Looped: past the end wraps, any negative block gives the last set.
    const int64_t index = block < 0 ? count - 1 : block % count;
    return collectibles[static_cast<size_t>(index)].Get();
}

} // namespace Orvane::Optimisation::ChangePickupsInLevels

ENGINE_TYPE(Orvane::Optimisation::ChangePickupsInLevels::ChangePickupsInLevelsController,
            "Orvane.Optimisation.ChangePickupsInLevels.ChangePickupsInLevelsController", engine::Component,
            FIELD(levelInterval), FIELD(collectibles));
