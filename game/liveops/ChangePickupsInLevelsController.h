#pragma once

#include "engine/content/Asset.h"
#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <vector>

class CollectibleItemData;

namespace Orvane::Optimisation::ChangePickupsInLevels {

// The per-level pickup sets: while the ChangePickupsInLevels flag is on, the level's plain
// collectibles come from this list, walked in blocks of levelInterval levels, instead of the
// store's choice.
class ChangePickupsInLevelsController : public Orvane::Kit::SingletonMB<ChangePickupsInLevelsController> {
public:
    int32_t levelInterval = 5; // consecutive levels sharing one set
    std::vector<engine::Asset<CollectibleItemData>> collectibles;

    // The set for a zero-based level number: block k = level / levelInterval (rounded down),
    // looped over the list; a negative block gives the last set. Null when the list is empty or
    // the interval is not positive (logged).
    CollectibleItemData* GetPickupsForLevel(int32_t level) const;
};

} // namespace Orvane::Optimisation::ChangePickupsInLevels
