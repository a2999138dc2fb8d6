/*
 * Turns game time into the group's alpha. PlayFadeIn records the start time and raises the active
 * flag. Update then works from those two until progress reaches 1 and gives back interaction.
 */
#include "foundation/widgets/NoThanksButton.h"

#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Pellarin::UI::Widgets {

void NoThanksButton::OnCreate() {
    // A duration near zero leaves the group as the scene set it until PlayFadeIn runs.
    if (fadeInDuration > engine::Epsilon) {
        parentCanvasGroup->SetAlpha(0.0f);
        parentCanvasGroup->SetInteractable(false);
    }
}

void NoThanksButton::OnEnable() {
    if (playFadeInOnEnable) PlayFadeIn();
}

void NoThanksButton::PlayFadeIn() {
    parentCanvasGroup->SetAlpha(0.0f);
    parentCanvasGroup->SetInteractable(false);
    isFadeInAnimationActive = true;
    fadeInAnimationStartTime = engine::Time::GameTime();
}

void NoThanksButton::Update() {
    if (!isFadeInAnimationActive) return;
    // Negative during the delay, which Clamp01 turns into alpha 0. With delay 1 and duration 2,
    // 0.5 s gives -0.25 and so 0, and 2 s gives 0.5.
    const float elapsed = engine::Time::GameTime() - fadeInAnimationStartTime - fadeInDelay;
    // A zero duration would divide to NaN at the first frame and never finish.
    const float progress = fadeInDuration > 0.0f ? elapsed / fadeInDuration : (elapsed >= 0.0f ? 1.0f : 0.0f);
    parentCanvasGroup->SetAlpha(engine::Clamp01(progress));
    if (progress >= 1.0f) {
        parentCanvasGroup->SetInteractable(true);
        isFadeInAnimationActive = false;
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::NoThanksButton, "Pellarin.UI.Widgets.NoThanksButton", engine::Component,
            FIELD(parentCanvasGroup), FIELD(playFadeInOnEnable), FIELD(fadeInDelay), FIELD(fadeInDuration),
            FIELD(isFadeInAnimationActive), FIELD(fadeInAnimationStartTime), METHOD(PlayFadeIn));
