/*
 * Remembers the ambience requests: starting stores the side, while stopping clears only the
 * playing flag, so IsGood still tells the last side.
 */
#include "game/liveops/AmbientSfxController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::AmbientSfx {

void AmbientSfxController::StartAmbient(bool isGood, bool /*fastFade*/) {
    playing_ = true;
    isGood_ = isGood;
}

void AmbientSfxController::StopAmbient(bool /*fastFade*/) {
    playing_ = false;
    // Counts each call, even when nothing was playing.
    ++stopCalls_;
}

} // namespace Orvane::Optimisation::AmbientSfx

ENGINE_TYPE(Orvane::Optimisation::AmbientSfx::AmbientSfxController, "Orvane.Optimisation.AmbientSfx.AmbientSfxController",
            engine::Component);
