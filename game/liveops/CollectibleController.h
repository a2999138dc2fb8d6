#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "foundation/kit/SingletonMB.h"

#include <cstdint>

// The game's namespace is "_Common"; a leading underscore before a capital is reserved in C++,
// so the code says Common and the registered name keeps the game's spelling.
namespace Orvane::Optimisation::Common::Collectibles {

// The registry of the level's event-pickup views. So far only the two level hooks, which count
// their calls; the views come with the feature's own work.
class CollectibleController : public Orvane::Kit::SingletonMB<CollectibleController> {
public:
    // The event pickup the level-choice hook places on the track; empty until the views exist.
    engine::Asset<engine::Template> collectibleViewPrefab;

    // The level is being torn down (next level).
    void OnLevelCleared();
    // The side is chosen on the level with this zero-based level number.
    void OnLevelLoaded(int32_t levelIndex);

    int32_t ClearCalls() const { return clearCalls_; }
    int32_t LastLoadedLevel() const { return lastLoadedLevel_; }

private:
    int32_t clearCalls_ = 0;
    int32_t lastLoadedLevel_ = -1;
};

} // namespace Orvane::Optimisation::Common::Collectibles
