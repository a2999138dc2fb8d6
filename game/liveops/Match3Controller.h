#pragma once

#include "foundation/kit/SingletonMB.h"
#include "game/liveops/PickupCandidates.h"

#include <cstdint>
#include <vector>

class CollectibleObject;

namespace Orvane::Optimisation::Match3::Scripts {

// The match-3 machine's controller. So far only the two hooks of the state machine, which
// count their calls; the machine itself comes with its own work.
class Match3Controller : public Orvane::Kit::SingletonMB<Match3Controller> {
public:
    // Start-up of the game scene, while the Match3 flag is on.
    void Initialize();
    // Every finished run, before the finish state, while the flag is on.
    void OnGameFinished();

    bool IsInitialized() const { return initializeCalls_ > 0; }
    int32_t InitializeCalls() const { return initializeCalls_; }
    int32_t GamesFinished() const { return gamesFinished_; }

    // A move pickup taken on the track; the pickup consumes itself afterwards.
    void OnCollectMove(CollectibleObject* movePickup);
    int32_t MovesCollected() const { return movesCollected_; }
    // The level-choice hook's move pickups. So far it records the request and leaves the
    // candidates as they are.
    void SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects);
    const std::vector<LiveOps::PickupSpawnCall>& PickupRequests() const { return pickupRequests_; }

private:
    int32_t initializeCalls_ = 0;
    int32_t gamesFinished_ = 0;
    int32_t movesCollected_ = 0;
    std::vector<LiveOps::PickupSpawnCall> pickupRequests_;
};

} // namespace Orvane::Optimisation::Match3::Scripts
