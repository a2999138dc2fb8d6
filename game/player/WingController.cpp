/*
 * Finds the wing set that is showing and prepares it for the glide.
 */
#include "game/player/WingController.h"

#include "engine/core/Registration.h"
#include "game/player/Wing.h"

ENGINE_RECORD(WingData, "WingData", FIELD(playerType), FIELD(wing), FIELD(wingDuration));
ENGINE_TYPE(WingController, "WingController", engine::Component, FIELD(angelWings), FIELD(devilWings));

bool WingController::GetActiveWing(bool isAngel, Wing*& wing) {
    wing = nullptr;
    for (const WingData& entry : isAngel ? angelWings : devilWings) {
        Wing* candidate = entry.wing.Get();
        if (candidate == nullptr || !candidate->IsActive()) continue;
        // Runs on every successful call, so asking again recounts the feathers still attached and
        // drops a bonus added through AddWingBonus.
        candidate->SetDuration(entry.wingDuration);
        candidate->particleDuration = isAngel ? 0.2f : 0.15f;
        wing = candidate;
        return true;
    }
    return false;
}
