/*
 * Enables the animator on a trigger contact and, after a delay, asks the ad SDK for an
 * interstitial under the Checkpoint placement.
 */
#include "game/level/CheckPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"

ENGINE_TYPE(CheckPoint, "CheckPoint", engine::Component, FIELD(animator));

namespace {

// Real seconds, since the delayed call is unscaled: slowed game time does not stretch the wait.
constexpr float kInterstitialDelay = 1;

} // namespace

void CheckPoint::OnTriggerEnter(engine::Collider& /*other*/) {
    if (engine::Animator* played = animator.Get()) played->SetEnabled(true);
    else engine::Log::Warning("{0} has no animator to play", Describe());
    // The SDK's display conditions decide whether the ad shows.
    engine::Tweens::DelayedCall(*this, kInterstitialDelay, [] {
        engine::OrvanePlume::ShowInterstitial({}, false, Placement);
    }).Unscaled();
}
