#pragma once

#include "engine/core/Ref.h"

#include <vector>

class CollectibleObject;

namespace LiveOps {

// The level-choice hook's candidates for the features' track pickups: the level's Book items,
// one list shared by every spawner of one hook and edited in place.
using PickupCandidates = std::vector<engine::Ref<CollectibleObject>>;

// One spawn request as a feature received it: the chosen side and the candidates as they stood.
struct PickupSpawnCall {
    bool isGood = false;
    PickupCandidates candidates;
};

} // namespace LiveOps
