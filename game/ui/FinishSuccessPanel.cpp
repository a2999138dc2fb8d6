/*
 * Runs the win screen from the swinging pin to the end of the level. While the pin moves, Update
 * keeps the reward text in step; the chart's MultiplyEarned event then calls GetMultiplyReward,
 * which starts two independent timers. One counts the coins up and ends in Pay, the other ends in
 * HandOver. HandOver either opens the progression, whose Finish event comes back later, or goes
 * straight on; both routes meet in EndLevel, which acts only in state FinishSuccess.
 */
#include "game/ui/FinishSuccessPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "foundation/widgets/NoThanksButton.h"
#include "foundation/widgets/UIParticleEffect.h"
#include "game/flow/GameManager.h"
#include "game/player/GoodnessController.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/PointMultiplyChart.h"
#include "game/ui/ProgressionPanel.h"
#include "game/wallet/Coin.h"
#include "game/wallet/CoinBurst.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace {

constexpr float kCountUpDuration = 0.5f;
constexpr float kHandOverDelay = 3;

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* found = label.Get()) found->SetText(std::move(text));
}

// Formats coin amounts here, not the factor: 250 coins read "250X".
std::string Multiplied(int32_t value) { return fmt::format("{0}X", value); }

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* found = object.Get()) found->SetActive(shown);
}

void SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    if (engine::CanvasGroup* found = group.Get()) SetCanvasGroupShown(*found, shown);
}

} // namespace

void FinishSuccessPanel::OnCreate() {
    // Bound at creation rather than at show, so showing the panel again does not double the
    // handlers and with them the pay-out.
    if (UI::PointMultiplyChart* chart = pointMultiplyChart.Get()) {
        chart->MultiplyEarned.Add(this, &FinishSuccessPanel::GetMultiplyReward);
        chart->PinStopped.Add(this, &FinishSuccessPanel::StopMultiplier);
    }
    if (UI::Panels::ProgressionPanel* progression = progressionPanel.Get())
        progression->Finish.Add(this, &FinishSuccessPanel::OnSkinProgressionFinish);
}

// The HUD writes this number when it hides, so it has to hide before this panel is shown. Without
// a currency panel the run counts as 0 coins, and the level can still end.
int32_t FinishSuccessPanel::CollectedMoney() const {
    const CurrencyPanel* currency = currencyPanel.Get();
    return currency != nullptr ? currency->CollectedMoney : 0;
}

void FinishSuccessPanel::ShowCompletePanel() { SetGroup(completePanel, true); }

void FinishSuccessPanel::HideCompletePanel() { SetGroup(completePanel, false); }

void FinishSuccessPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    ShowCompletePanel();
    if (UI::Panels::ProgressionPanel* progression = progressionPanel.Get()) progression->HidePanel();
    if (auto* confetti = confettiEffect.Get()) confetti->Play();

    const bool angel = GoodnessController::isAngel;
    if (engine::RawImage* badge = angelBadge.Get()) badge->SetEnabled(angel);
    if (engine::RawImage* badge = devilBadge.Get()) badge->SetEnabled(!angel);
    SetShown(angelLevelCompletedIcon, angel);
    SetShown(devilLevelCompletedIcon, !angel);
    // Both button badges borrow the texture of the winning side's badge, so a new badge image has
    // to be set in one place per side.
    const engine::RawImage* sideBadge = angel ? angelBadge.Get() : devilBadge.Get();
    if (sideBadge != nullptr) {
        if (engine::RawImage* badge = getButtonBadge.Get()) badge->SetTexture(sideBadge->GetTexture());
        if (engine::RawImage* badge = rewardButtonBadge.Get()) badge->SetTexture(sideBadge->GetTexture());
    }

    if (currencyPanel == nullptr) engine::Log::Error("{}: no currency panel; the run's coins read as 0", Describe());
    const int32_t money = CollectedMoney();
    SetText(moneyText, std::to_string(money));
    SetText(getText, Multiplied(money));

    if (UI::PointMultiplyChart* chart = pointMultiplyChart.Get()) chart->Activate();
    else engine::Log::Error("{}: no multiplier chart; nothing will end the level", Describe());
    if (auto* fade = noThanksButton.Get()) fade->PlayFadeIn();
    // Shows the balances from before the pay-out, as Pay has not run yet; the fly-ins later raise
    // them.
    if (CurrencyPanel* currency = currencyPanel.Get()) currency->ShowAllMoney();
    isMultiplierActive_ = true;
}

void FinishSuccessPanel::Update() {
    if (!isMultiplierActive_) return;
    UI::PointMultiplyChart* chart = pointMultiplyChart.Get();
    if (chart == nullptr) return;
    bool changed = false;
    // The flag limits the text to real changes, so no string is built on frames where the pin
    // stays on the same multiplier.
    const int32_t multiplier = chart->GetMultiplier(changed);
    // Multiplies in 64 bits and only then clamps: 5 times 1,000,000,000 would overflow 32 bits,
    // and is shown as 2,147,483,647.
    if (changed) SetText(rewardText, Multiplied(engine::ClampToInt32(static_cast<int64_t>(multiplier) * CollectedMoney())));
}

void FinishSuccessPanel::StopMultiplier() { isMultiplierActive_ = false; }

// Counts on one decision per show, since each call starts its own count-up and hand-over.
void FinishSuccessPanel::GetMultiplyReward(int32_t multiply) {
    const int32_t money = CollectedMoney();
    // The pin's value even after a decline; the wallet gets the right amount all the same.
    const int32_t pinned = pointMultiplyChart != nullptr ? pointMultiplyChart->GetMultiplier() : multiply;
    SetText(rewardText, Multiplied(engine::ClampToInt32(static_cast<int64_t>(pinned) * money)));
    isMultiplierActive_ = false;
    earned_ = multiply;

    payout_.isAngel = GoodnessController::isAngel;
    payout_.totalCoin = engine::ClampToInt32(static_cast<int64_t>(multiply) * money);
    // Splits the total for display. Here fakeMultiplier is the number of icons and fakeCollect the
    // coins each one carries; neither is the pin's multiplier.
    const CoinBurst burst = CoinBurst::Split(payout_.totalCoin);
    payout_.fakeMultiplier = burst.icons;
    payout_.fakeCollect = burst.perIcon;
    payout_.remaining = burst.remainder;
    ++payouts_;
    // Stays false until the count-up completes and Pay has credited the wallet. With 40 coins and
    // a multiplier of 3, the text climbs from 40 to 120 first.
    paid_ = false;

    // Game time: a paused game holds the count-up and the pay-out.
    engine::Tweens::Value(*this, static_cast<float>(money), static_cast<float>(payout_.totalCoin), kCountUpDuration,
                          [this](float value) { SetText(moneyText, std::to_string(static_cast<int64_t>(value))); })
        .OnComplete([this, payout = payout_] { Pay(payout); });
    // Real time, independent of the count-up.
    engine::Tweens::DelayedCall(*this, kHandOverDelay, [this] { HandOver(); }).Unscaled();
}

// Gets the copy taken when the count-up began, so a later decision that overwrites payout_ cannot
// change this amount. The wallet receives the stored integer; the tween's float values only feed
// the text.
void FinishSuccessPanel::Pay(const Payout& payout) {
    // The wallet comes first because the currency panel's fly-ins expect the coins to be in it
    // already.
    if (payout.isAngel) Coin::IncreaseAngelCoin(payout.totalCoin);
    else Coin::IncreaseDemonCoin(payout.totalCoin);
    paid_ = true;
    CurrencyPanel* currency = currencyPanel.Get();
    // By now the coins are paid, so a missing currency panel costs only the animation.
    if (currency == nullptr) return;
    const engine::Vector3 defaultOrigin;
    if (payout.isAngel) {
        currency->AddAngelCoin(payout.fakeCollect, payout.fakeMultiplier, defaultOrigin);
        // The remainder flies as one extra icon after the equal ones. The call is made for a
        // remainder of 0 too.
        currency->AddAngelCoin(payout.remaining, 1, defaultOrigin);
    } else {
        currency->AddDemonCoin(payout.fakeCollect, payout.fakeMultiplier, defaultOrigin);
        currency->AddDemonCoin(payout.remaining, 1, defaultOrigin);
    }
}

// Runs on real time while the count-up runs on game time, so in a paused game it can come before
// Pay.
void FinishSuccessPanel::HandOver() {
    ::GameManager* manager = GameManager();
    // Something else (a debug action) may have ended the level meanwhile: then there is
    // nothing to hand over, and ending it again would rebuild the next level under the player.
    if (manager != nullptr && manager->CurrentGameState() != GameState::FinishSuccess) {
        engine::Log::Info("{}: the level has already ended; no hand-over", Describe());
        return;
    }
    UI::Panels::ProgressionPanel* progression = progressionPanel.Get();
    // Hides only the canvas group and not the whole panel, which still has to receive the
    // progression's Finish event.
    if (progression != nullptr && progression->ProgressionActive()) {
        HideCompletePanel();
        progression->ShowPanel();
        if (CurrencyPanel* currency = currencyPanel.Get()) currency->HidePanel();
        return;
    }
    // A missing manager gets this far on purpose of the check above, which tests the state only
    // when there is one; EndLevel then logs it.
    EndLevel(manager);
}

void FinishSuccessPanel::OnSkinProgressionFinish() { EndLevel(GameManager::Instance()); }

void FinishSuccessPanel::DoneButtonClicked() { EndLevel(GameManager()); }

// Shared by the hand-over, the progression's end and the scene button. The state check lets them
// overlap: once the game has left FinishSuccess, a later caller only logs.
void FinishSuccessPanel::EndLevel(::GameManager* manager) {
    if (manager == nullptr) {
        engine::Log::Error("{}: no game manager to end the level", Describe());
        return;
    }
    if (manager->CurrentGameState() != GameState::FinishSuccess) {
        engine::Log::Info("{}: the level has already ended", Describe());
        return;
    }
    manager->FullyFinishGameplay();
}

void FinishSuccessPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    if (auto* confetti = confettiEffect.Get()) confetti->Stop();
    // Needed when the panel is hidden before the pin has stopped; otherwise Update would go on
    // writing the reward text.
    isMultiplierActive_ = false;
    SetShown(angelLevelCompletedIcon, false);
    SetShown(devilLevelCompletedIcon, false);
    SetShown(angelLocalizedLevelCompleted, false);
    SetShown(devilLocalizedLevelCompleted, false);
    // Matches ShowAllMoney at show. After a hand-over to the progression the currency panel has
    // been hidden once already.
    if (CurrencyPanel* currency = currencyPanel.Get()) currency->HidePanel();
}

ENGINE_TYPE(FinishSuccessPanel, "FinishSuccessPanel", UIPanel, FIELD(pointMultiplyChart), FIELD(progressionPanel),
            FIELD(completePanel), FIELD(angelLevelCompletedIcon), FIELD(devilLevelCompletedIcon),
            FIELD(angelLocalizedLevelCompleted), FIELD(devilLocalizedLevelCompleted), FIELD(noThanksButton),
            FIELD(angelBadge), FIELD(devilBadge), FIELD(getButtonBadge), FIELD(rewardButtonBadge), FIELD(moneyText),
            FIELD(rewardText), FIELD(getText), FIELD(confettiEffect), FIELD(currencyPanel), METHOD(DoneButtonClicked));
