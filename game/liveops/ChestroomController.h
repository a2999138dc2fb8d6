#pragma once

#include "foundation/kit/SingletonMB.h"
#include "game/liveops/PickupCandidates.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvane::Optimisation::Chestroom {

// The chest room's controller. So far only the stored key count the panel manager reads; keys,
// the key schedule and the side panel come with the feature's own work.
class ChestroomController : public Orvane::Kit::SingletonMB<ChestroomController> {
public:
    // Preference key of the keys owned (int, 0 when missing).
    static constexpr std::string_view ChestroomKeysKey = "Orvane.Optimisation.Chestroom.chestroomKeysKey";

    int32_t KeysCount() const;

    // A key picked up on the track. For now it only records the call.
    void CollectKey(bool showSideUI, int32_t qty);
    int32_t KeyCollects() const { return keyCollects_; }
    int32_t KeysCollected() const { return keysCollected_; }
    bool LastKeyShowedSideUI() const { return lastShowSideUI_; }

    // The key schedule the level-choice hook asks at every side choice. Until the schedule
    // exists, whether this is a key level is what the scene or a test sets.
    bool keyLevel = false;
    bool IsChestroomKeyLevel() const { return keyLevel; }
    // So far both record what they were asked; the list is left as it is.
    void SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects);
    void UpdateChestroomKeySpawnCounter() { ++counterUpdates_; }
    const std::vector<LiveOps::PickupSpawnCall>& KeyRequests() const { return keyRequests_; }
    int32_t CounterUpdates() const { return counterUpdates_; }

    // The menu shows or hides the side keys panel with itself. For now it records the request.
    void ShowChestroomKeysPanel(bool show);
    const std::vector<bool>& KeysPanelRequests() const { return keysPanelRequests_; }

private:
    std::vector<bool> keysPanelRequests_;
    int32_t keyCollects_ = 0;
    int32_t keysCollected_ = 0;
    bool lastShowSideUI_ = false;
    std::vector<LiveOps::PickupSpawnCall> keyRequests_;
    int32_t counterUpdates_ = 0;
};

} // namespace Orvane::Optimisation::Chestroom
