/*
 * Reads the stored key count from the preferences and keeps the other requests in memory only, so
 * CollectKey does not change what KeysCount returns.
 */
#include "game/liveops/ChestroomController.h"

#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"

namespace Orvane::Optimisation::Chestroom {

int32_t ChestroomController::KeysCount() const { return engine::Prefs::GetInt(ChestroomKeysKey, 0); }

void ChestroomController::CollectKey(bool showSideUI, int32_t qty) {
    // One call may bring several keys: a qty of 3 adds one collect and three keys.
    ++keyCollects_;
    keysCollected_ += qty;
    lastShowSideUI_ = showSideUI;
}

void ChestroomController::SpawnPickups(bool isGood, LiveOps::PickupCandidates& collectibleObjects) {
    keyRequests_.push_back({isGood, collectibleObjects});
}

void ChestroomController::ShowChestroomKeysPanel(bool show) { keysPanelRequests_.push_back(show); }

} // namespace Orvane::Optimisation::Chestroom

// keyLevel is the only registered field, so scene data can set it.
ENGINE_TYPE(Orvane::Optimisation::Chestroom::ChestroomController, "Orvane.Optimisation.Chestroom.ChestroomController",
            engine::Component, FIELD(keyLevel));
