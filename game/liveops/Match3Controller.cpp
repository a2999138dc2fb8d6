/*
 * Counts the start, finish and move hooks and lists pickup requests in call order, each on its
 * own.
 */
#include "game/liveops/Match3Controller.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Match3::Scripts {

// May run more than once: each call is counted, and IsInitialized stays true from the first.
void Match3Controller::Initialize() { ++initializeCalls_; }

void Match3Controller::OnGameFinished() { ++gamesFinished_; }

void Match3Controller::OnCollectMove(CollectibleObject* /*movePickup*/) { ++movesCollected_; }

void Match3Controller::SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects) {
    pickupRequests_.push_back({isGood, collectibleObjects});
}

} // namespace Orvane::Optimisation::Match3::Scripts

ENGINE_TYPE(Orvane::Optimisation::Match3::Scripts::Match3Controller, "Orvane.Optimisation.Match3.Scripts.Match3Controller",
            engine::Component);
