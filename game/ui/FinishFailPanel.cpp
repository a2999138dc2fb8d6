/*
 * Offers two outcomes for a failed run: the retry button and the end of the countdown both reach
 * RetryGameplay, the skip button reaches SkipLevel. The buttons are bound once at creation. The
 * countdown is bound at each show and released by a skip or a hide, so its end can retry only
 * while the panel is waiting for a choice.
 */
#include "game/ui/FinishFailPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "foundation/widgets/NoThanksButton.h"
#include "game/flow/GameManager.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"

namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}

} // namespace

void FinishFailPanel::OnCreate() {
    if (retryButton != nullptr) retryButton->onClick.Add(this, &FinishFailPanel::RetryButtonClicked);
    else engine::Log::Error("{}: retryButton is not set", Describe());
    if (skipButton != nullptr) skipButton->onClick.Add(this, &FinishFailPanel::SkipButtonClicked);
    else engine::Log::Error("{}: skipButton is not set", Describe());
}

void FinishFailPanel::RetryButtonClicked() {
    if (::GameManager* manager = GetGameManager()) manager->RetryGameplay();
    else engine::Log::Warning("{}: retry before the panel was initialised", Describe());
}

void FinishFailPanel::SkipButtonClicked() {
    ::GameManager* manager = GetGameManager();
    // Leaves before the countdown is released: nothing was skipped, so the clock's end stays
    // connected.
    if (manager == nullptr) {
        engine::Log::Warning("{}: skip before the panel was initialised", Describe());
        return;
    }
    // The clock may run on under the video, but its end must not retry as well: the video's
    // callback rebuilds the level once.
    UnsubscribeCountdown();
    manager->SkipLevel(false);
}

// Also runs when nothing is subscribed, for example on the first show or when a hide follows a
// skip.
void FinishFailPanel::UnsubscribeCountdown() {
    if (clock != nullptr) clock->OnCountdownFinished.Remove(this, &FinishFailPanel::RetryButtonClicked);
}

void FinishFailPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (clock != nullptr) {
        // One subscription, even when the panel is shown twice without a hide between.
        UnsubscribeCountdown();
        // Uses the button's own handler, so running out of time and pressing retry take the same
        // path.
        clock->OnCountdownFinished.Add(this, &FinishFailPanel::RetryButtonClicked);
    } else {
        engine::Log::Error("{}: clock is not set", Describe());
    }
    if (nothanksButton != nullptr) nothanksButton->PlayFadeIn();
    // Comes after the subscription, so the handler is in place before the clock runs. Every show
    // starts again from the full time.
    if (clock != nullptr) clock->StartCountdown(CountdownSeconds);

    // A fall outranks the side: its message replaces both wrong-target ones. Each branch sets all
    // three objects, so nothing is left over from an earlier failure when the panel is shown again
    // without a hide.
    if (PlayerController::isFallFail) {
        SetShown(almost, true);
        SetShown(wrongTargetAngel, false);
        SetShown(wrongTargetDevil, false);
    } else {
        SetShown(almost, false);
        SetShown(wrongTargetAngel, GoodnessController::isAngel);
        SetShown(wrongTargetDevil, !GoodnessController::isAngel);
    }
}

void FinishFailPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    // The countdown itself runs on; only its end stops mattering.
    UnsubscribeCountdown();
    if (skipText != nullptr) skipText->SetText(Skip);
    SetShown(wrongTargetAngel, false);
    SetShown(wrongTargetDevil, false);
    SetShown(wrongTargetAngelLocalized, false);
    SetShown(wrongTargetDevilLocalized, false);
    SetShown(almost, false);
}

ENGINE_TYPE(FinishFailPanel, "FinishFailPanel", UIPanel, FIELD(retryButton), FIELD(skipButton), FIELD(nothanksButton),
            FIELD(clock), FIELD(skipText), FIELD(wrongTargetAngel), FIELD(wrongTargetDevil), FIELD(almost),
            FIELD(wrongTargetAngelLocalized), FIELD(wrongTargetDevilLocalized), METHOD(RetryButtonClicked),
            METHOD(SkipButtonClicked));
