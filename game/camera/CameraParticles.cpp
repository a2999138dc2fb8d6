/*
 * Switches two scene objects on and off in answer to the player's static bonus and fever events,
 * with delayed calls supplying the timing. The splash hides itself after its delay, while the wind
 * is shown by a delay and hidden by the fever's end, so its pending delay is kept in a member that
 * both fever handlers can cancel.
 */
#include "game/camera/CameraParticles.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerController.h"

ENGINE_TYPE(CameraParticles, "CameraParticles", engine::Component, FIELD(bonusSplash), FIELD(feverWind));

namespace {

constexpr float kSplashSeconds = 1;
constexpr float kFeverWindDelay = 2;

} // namespace

void CameraParticles::OnFirstFrame() {
    if (bonusSplash == nullptr) engine::Log::Error("{}: bonusSplash is not set", Describe());
    if (feverWind == nullptr) engine::Log::Error("{}: feverWind is not set", Describe());
    // Start and end share one handler because the splash looks the same for both.
    PlayerController::OnBonusStart.Add(this, &CameraParticles::OpenBonusSplash);
    PlayerController::OnBonusEnd.Add(this, &CameraParticles::OpenBonusSplash);
    PlayerController::OnFeverStart.Add(this, &CameraParticles::OpenFeverWind);
    PlayerController::OnFeverEnd.Add(this, &CameraParticles::CloseFeverWind);
}

// The events are static and do not belong to this component, so each Add of the first frame needs
// its matching Remove here; otherwise an event would still hold a handler of a destroyed object.
void CameraParticles::OnDestroy() {
    PlayerController::OnBonusStart.Remove(this, &CameraParticles::OpenBonusSplash);
    PlayerController::OnBonusEnd.Remove(this, &CameraParticles::OpenBonusSplash);
    PlayerController::OnFeverStart.Remove(this, &CameraParticles::OpenFeverWind);
    PlayerController::OnFeverEnd.Remove(this, &CameraParticles::CloseFeverWind);
}

void CameraParticles::OpenBonusSplash(bool /*isGood*/) {
    engine::Object* splash = bonusSplash.Get();
    if (splash == nullptr) return;
    splash->SetActive(true);
    // Unscaled, so a slowed or paused game does not keep the splash up for longer than its second.
    engine::Tweens::DelayedCall(*splash, kSplashSeconds, [splash] { splash->SetActive(false); }).Unscaled();
}

void CameraParticles::OpenFeverWind(bool /*isGood*/) {
    engine::Object* wind = feverWind.Get();
    if (wind == nullptr) return;
    // A second start must not leave the first one's delay behind, out of the end's reach.
    feverWindDelay_.Kill();
    feverWindDelay_ = engine::Tweens::DelayedCall(*wind, kFeverWindDelay, [wind] { wind->SetActive(true); }).Unscaled();
}

void CameraParticles::CloseFeverWind(bool /*isGood*/) {
    // A ride shorter than the wind's delay must not leave the wind on after it.
    feverWindDelay_.Kill();
    // Covers the ride that outlasted the delay: after 5 s the wind has been on for 3 s and must be
    // hidden. After 1.5 s the Kill above has already kept it from appearing.
    if (engine::Object* wind = feverWind.Get()) wind->SetActive(false);
}
