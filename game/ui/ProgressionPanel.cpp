/*
 * Runs one show of the progress bar from the fill to a single Finish event. OnShowPanel moves the
 * bar from the stored percent to the next step, the widget's finished fill leads to OpenButtons,
 * and a full bar waits there for a claim or a decline. ProgressionActive has to succeed before the
 * show, since it fetches the item that the show displays. Delayed calls and the video callback
 * carry the number of the show they began in, so an answer that arrives after a newer show has
 * started is dropped.
 */
#include "game/ui/ProgressionPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/utilities/AutoAnimation.h"
#include "foundation/widgets/NoThanksButton.h"
#include "foundation/widgets/UIParticleEffect.h"
#include "foundation/widgets/UnlockProgressWidget.h"
#include "game/flow/ABTestState.h"
#include "game/store/CharacterItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreSave.h"

#include <cmath>

using Pellarin::UI::Widgets::UnlockProgressWidget;

namespace UI::Panels {

namespace {

// From 0 the bar fills on the thirteenth show: twelve steps reach 96 %, still 0.04 short of full,
// and the next one is clamped to 100 %.
constexpr int32_t kUnlockPercent = 8;
// A bar this close to 1 is full.
constexpr float kFullTolerance = 0.01f;
constexpr float kNotFullFinishDelay = 1;
constexpr float kUnlockedFinishDelay = 3;

const std::string& CharacterType() { return engine::TypeOf<Store::Scripts::CharacterItemData>().FullName(); }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* found = button.Get()) found->Owner().SetActive(shown);
}

void SetTappable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* found = button.Get()) found->SetInteractable(interactable);
}

} // namespace

void ProgressionPanel::OnFirstFrame() {
    storeManager_ = engine::Ref<StoreManager>(StoreManager::instance);
    ABTestController::ABStateUpdated.Add(this, &ProgressionPanel::AbStateChanged);
    listening_ = true;
    dataType = CharacterType();
    unlockPercent = kUnlockPercent;
    if (engine::Button* button = claimButton.Get()) button->onClick.Add(this, &ProgressionPanel::ClaimItem);
    if (engine::Button* button = continueButton.Get()) button->onClick.Add(this, &ProgressionPanel::Continue);
    if (engine::Button* button = noThanks.Get()) button->onClick.Add(this, &ProgressionPanel::Continue);
    if (UnlockProgressWidget* widget = progressWidget.Get())
        widget->OnTimedFillFinished.Add(this, &ProgressionPanel::OpenButtons);
    else engine::Log::Error("{}: no progress widget; the bar cannot fill", Describe());
}

void ProgressionPanel::OnDestroy() {
    // A panel destroyed before its first frame has never subscribed.
    if (listening_) ABTestController::ABStateUpdated.Remove(this, &ProgressionPanel::AbStateChanged);
}

void ProgressionPanel::AbStateChanged(ABTestState /*state*/) {
    dataType = CharacterType();
    unlockPercent = kUnlockPercent;
}

// Both branches are const strings that already exist, so the conditional makes no temporary and
// the returned reference stays valid.
const std::string& ProgressionPanel::Type() const { return dataType.empty() ? CharacterType() : dataType; }

StoreManager* ProgressionPanel::Store() const {
    // Falls back to the static instance when the kept reference is empty, as it is before the
    // first frame.
    if (StoreManager* store = storeManager_.Get()) return store;
    return StoreManager::instance;
}

bool ProgressionPanel::ProgressionActive() {
    StoreManager* store = Store();
    if (store == nullptr) {
        engine::Log::Warning("{}: no store in the scene, so no progression", Describe());
        itemData_ = nullptr;
        return false;
    }
    itemData_ = store->GetProgressItem(Type());
    return itemData_ != nullptr;
}

bool ProgressionPanel::IsFull() const { return std::fabs(percent_ - 1.0f) < kFullTolerance; }

void ProgressionPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Cuts off the delayed calls and video answers of earlier shows before the flags are cleared,
    // which would otherwise let them raise Finish again.
    ++show_;
    choiceMade_ = false;
    finishRaised_ = false;
    SetButtonsActive(false, false, false);
    SetButtonsInteractable(true);

    UnlockProgressWidget* widget = progressWidget.Get();
    if (widget == nullptr || itemData_ == nullptr) {
        // Nothing to show: end rather than leave the level waiting.
        engine::Log::Error("{}: shown without {}", Describe(), widget == nullptr ? "a progress widget" : "a progress item");
        // Finish goes out from inside the show call here, so listeners have to be added before the
        // panel is shown.
        RaiseFinish(show_);
        return;
    }
    widget->SetSprite(itemData_->progressVisual.Get());
    if (engine::Image* background = widget->background.Get()) background->SetSprite(itemData_->progressVisualBG.Get());

    float stored = StoreSave::ProgressPercent;
    if (!std::isfinite(stored)) {
        engine::Log::Warning("{}: stored progress {} is not a number; showing 0", Describe(), stored);
        stored = 0;
    }
    percentBefore_ = stored;
    percent_ = stored / 100.0f;
    // Two fills: the first puts the bar at the stored percent, the second starts the move to the
    // new one. Stored 40 gives 0.4, then 0.48, and 48 is saved; stored 96 gives 1.04, clamped to
    // 1, and 96 stays stored.
    widget->SetFill(percent_, true);
    percent_ = engine::Clamp01(percent_ + static_cast<float>(unlockPercent) / 100.0f);
    // A bar within reach of full is not saved: the stored percent waits for the claim or the
    // decline.
    if (!IsFull()) {
        if (StoreManager* store = Store()) store->SaveForPercent(percent_ * 100.0f);
    }
    widget->SetFill(percent_, false);
    // A bar that cannot move (a stored percent at or past either end) never reports a finished
    // fill, so the panel moves on by itself.
    if (engine::Approximately(widget->FillAmount(), percent_)) OpenButtons();
}

void ProgressionPanel::OpenButtons() {
    if (finishRaised_ || choiceMade_) return;
    if (IsFull()) {
        SetButtonsActive(true, false, true);
        if (auto* fade = noThanksButton.Get()) fade->PlayFadeIn();
        return;
    }
    // The widget's event and the direct call in OnShowPanel may both land here and start two
    // delays; RaiseFinish lets only the first through.
    FinishAfter(kNotFullFinishDelay);
}

bool ProgressionPanel::TakeChoice() {
    if (choiceMade_ || finishRaised_) return false;
    // Set before the caller acts, so a second tap cannot both claim and decline the same item.
    choiceMade_ = true;
    SetButtonsInteractable(false);
    return true;
}

void ProgressionPanel::ClaimItem() {
    if (!TakeChoice()) return;
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) {
        // The item stays locked and the full bar comes back after the next won level.
        RaiseFinish(show_);
        return;
    }
    // The video can outlast the panel or the show, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<ProgressionPanel> self(this);
    const uint32_t show = show_;
    engine::OrvanePlume::ShowRewardedVideo(
        [self, show](bool completed) {
            ProgressionPanel* panel = self.Get();
            if (panel == nullptr || panel->show_ != show) return;
            panel->UnlockItem(completed);
        },
        ClaimPlacement);
}

void ProgressionPanel::UnlockItem(bool completed) {
    SetShown(continueButton, false);
    SetShown(noThanks, false);
    if (!completed) {
        // ProgressCompleted is not called on this path, so the stored percent stays as it was and
        // the next show fills the bar again.
        RaiseFinish(show_);
        return;
    }
    StoreManager* store = Store();
    // The unlock uses the item kept by ProgressionActive and comes before ProgressCompleted, which
    // ends that item's run.
    if (store != nullptr && itemData_ != nullptr) store->UnlockProgressItem(itemData_);
    if (auto* confetti = confettiEffect.Get()) confetti->Play();
    if (AutoAnimation* animation = unlockAnimation.Get()) animation->Play();
    engine::OrvanePlume::TrackCustomEvent(UnlockItemEvent);
    if (store != nullptr) store->ProgressCompleted(Type());
    FinishAfter(kUnlockedFinishDelay);
}

void ProgressionPanel::Continue() {
    if (!TakeChoice()) return;
    if (StoreManager* store = Store()) store->ProgressCompleted(Type());
    RaiseFinish(show_);
}

void ProgressionPanel::FinishAfter(float seconds) {
    const uint32_t show = show_;
    // Counted in unscaled time. The captured number lets RaiseFinish reject a call left over from
    // an earlier show.
    engine::Tweens::DelayedCall(*this, seconds, [this, show] { RaiseFinish(show); }).Unscaled();
}

void ProgressionPanel::RaiseFinish(uint32_t show) {
    if (show != show_ || finishRaised_) return;
    // Set before raising, so a listener that leads back here cannot raise Finish twice.
    finishRaised_ = true;
    Finish.Raise();
}

void ProgressionPanel::SetButtonsActive(bool claim, bool continueShown, bool noThanksShown) {
    SetShown(claimButton, claim);
    SetShown(continueButton, continueShown);
    SetShown(noThanks, noThanksShown);
}

void ProgressionPanel::SetButtonsInteractable(bool interactable) {
    SetTappable(claimButton, interactable);
    SetTappable(continueButton, interactable);
    SetTappable(noThanks, interactable);
}

} // namespace UI::Panels

// unlockPercent and dataType are set at the first frame, not by content.
ENGINE_TYPE(UI::Panels::ProgressionPanel, "UI.Panels.ProgressionPanel", UIPanel, FIELD(progressWidget),
            FIELD(claimButton), FIELD(continueButton), FIELD(noThanks), FIELD(noThanksButton), FIELD(confettiEffect),
            FIELD(unlockAnimation));
