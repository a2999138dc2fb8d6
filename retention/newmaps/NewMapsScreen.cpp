/*
 * Runs the cover over a map change as timed steps: block input, close one side's clouds, then open
 * them and take the screen down. ShowClouds and Hide set the animator's bool and return a promise
 * from After, which waits a fixed duration instead of watching the animation. The waits still
 * running are kept in pending_, shared by After, which adds and removes them, and OnDestroy, which
 * rejects what is left.
 */
#include "retention/newmaps/NewMapsScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Optimisation::NewMaps {

void NewMapsScreen::SetBlockerEnabled() {
    // Without this return, a call during a running transition would switch off the clouds already
    // on screen.
    if (Owner().IsActiveSelf()) return;
    if (auto* angel = angelAnimator.Get()) angel->Owner().SetActive(false);
    if (auto* devil = devilAnimator.Get()) devil->Owner().SetActive(false);
    Owner().SetActive(true);
    SetBlockerShown(true);
}

engine::Promise<> NewMapsScreen::ShowClouds(bool isAngel) {
    Owner().SetActive(true);
    SetBlockerShown(true);
    // Both sides are set at each call, so clouds left active by an earlier move of the other side
    // go off.
    if (auto* angel = angelAnimator.Get()) angel->Owner().SetActive(isAngel);
    if (auto* devil = devilAnimator.Get()) devil->Owner().SetActive(!isAngel);
    // If the animator is missing, SideAnimator logs it and the wait below still runs, so the
    // caller's chain goes on without clouds.
    if (auto* animator = SideAnimator(isAngel)) animator->SetBool(ShowParameter, true);
    return After(showDuration, nullptr);
}

engine::Promise<> NewMapsScreen::Hide(bool isAngel) {
    if (auto* animator = SideAnimator(isAngel)) animator->SetBool(ShowParameter, false);
    // The blocker stays up for the whole wait, so no input reaches the map while the clouds open.
    return After(hideDuration, [this] {
        SetBlockerShown(false);
        Owner().SetActive(false);
    });
}

void NewMapsScreen::OnDestroy() {
    // Moved to a local list first, so a rejection handler that leads back to this screen cannot
    // change the list being walked.
    std::vector<engine::Resolver<>> pending = std::move(pending_);
    pending_.clear();
    if (isQuitting_) return;
    for (const auto& resolver : pending)
        resolver.Reject(engine::ReferenceError("NewMapsScreen was destroyed before its clouds finished"));
}

engine::Animator* NewMapsScreen::SideAnimator(bool isAngel) const {
    engine::Animator* animator = (isAngel ? angelAnimator : devilAnimator).Get();
    if (animator == nullptr) engine::Log::Error("{}: {} is not set", Describe(), isAngel ? "angelAnimator" : "devilAnimator");
    return animator;
}

void NewMapsScreen::SetBlockerShown(bool shown) {
    if (auto* target = blocker.Get()) target->SetActive(shown);
    else engine::Log::Error("{}: blocker is not set", Describe());
}

engine::Promise<> NewMapsScreen::After(float seconds, std::function<void()> atEnd) {
    // The finite test is needed for NaN, which the comparison with 0 would let through.
    if (!std::isfinite(seconds) || seconds < 0) {
        engine::Log::Error("{}: a duration of {} s is taken as 0", Describe(), seconds);
        seconds = 0;
    }
    engine::Resolver<> resolver;
    pending_.push_back(resolver);
    engine::Tweens::DelayedCall(*this, seconds, [this, resolver, atEnd = std::move(atEnd)] {
        // The list holds copies of the resolver, so the matching entry is found by the promise
        // they share.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const engine::Resolver<>& kept) { return kept.GetPromise() == resolver.GetPromise(); });
        // Taken off the list before atEnd and Resolve run, so an OnDestroy reached from either
        // does not reject this wait as well.
        if (it != pending_.end()) pending_.erase(it);
        if (atEnd) atEnd();
        resolver.Resolve();
    });
    return resolver.GetPromise();
}

} // namespace Orvane::Optimisation::NewMaps

ENGINE_TYPE(Orvane::Optimisation::NewMaps::NewMapsScreen, "Orvane.Optimisation.NewMaps.NewMapsScreen", NewMapsScreenHook,
            FIELD(angelAnimator), FIELD(devilAnimator), FIELD(blocker), FIELD(showDuration), FIELD(hideDuration));
