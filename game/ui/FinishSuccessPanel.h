#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <cstdint>

class CurrencyPanel;
namespace engine {
class CanvasGroup;
class Label;
class Object;
class RawImage;
} // namespace engine
namespace Pellarin::UI::Widgets {
class NoThanksButton;
class UIParticleEffect;
} // namespace Pellarin::UI::Widgets
namespace UI {
class PointMultiplyChart;
namespace Panels {
class ProgressionPanel;
}
} // namespace UI

// The plain win panel (state FinishSuccess): the run's coins, the swinging multiplier pin with
// its rewarded video, the count-up and the burst of coins into the wallet, then, three seconds
// after the multiplier is decided, the character progression or the end of the level.
class FinishSuccessPanel : public UIPanel {
public:
    // One pay-out: the side, the total, and its icons (per-icon coins, icon count, remainder).
    struct Payout {
        bool isAngel = false;
        int32_t totalCoin = 0;
        int32_t fakeCollect = 0;
        int32_t fakeMultiplier = 0;
        int32_t remaining = 0;
    };

    // --- set in the scene ---
    engine::Ref<UI::PointMultiplyChart> pointMultiplyChart;
    engine::Ref<UI::Panels::ProgressionPanel> progressionPanel;
    engine::Ref<engine::CanvasGroup> completePanel;
    engine::Ref<engine::Object> angelLevelCompletedIcon;
    engine::Ref<engine::Object> devilLevelCompletedIcon;
    // The translated variants; shown by their localization switchers, only hidden here.
    engine::Ref<engine::Object> angelLocalizedLevelCompleted;
    engine::Ref<engine::Object> devilLocalizedLevelCompleted;
    engine::Ref<Pellarin::UI::Widgets::NoThanksButton> noThanksButton;
    engine::Ref<engine::RawImage> angelBadge;
    engine::Ref<engine::RawImage> devilBadge;
    engine::Ref<engine::RawImage> getButtonBadge;
    engine::Ref<engine::RawImage> rewardButtonBadge;
    engine::Ref<engine::Label> moneyText;
    engine::Ref<engine::Label> rewardText;
    engine::Ref<engine::Label> getText;
    engine::Ref<Pellarin::UI::Widgets::UIParticleEffect> confettiEffect;
    engine::Ref<CurrencyPanel> currencyPanel;

    // Alpha 1, interactable and blocking, or the reverse, on the complete panel's group.
    void ShowCompletePanel();
    virtual void HideCompletePanel();

    // For a scene button; nothing binds it (the hand-over already ends the level).
    void DoneButtonClicked();
    void OnSkinProgressionFinish();
    void StopMultiplier();
    // The chart's decision: count the total up, pay it, hand over 3 s later.
    void GetMultiplyReward(int32_t multiply);

    // --- read-only views ---
    // While true the reward text follows the pin.
    bool IsMultiplierActive() const { return isMultiplierActive_; }
    // The last pay-out, and how many were made since the panel was created.
    const Payout& LastPayout() const { return payout_; }
    int32_t Payouts() const { return payouts_; }
    // The last pay-out reached the wallet (the count-up runs on game time).
    bool IsPaid() const { return paid_; }
    // The multiplier the chart earned last (0 before any).
    int32_t EarnedMultiplier() const { return earned_; }

    void OnCreate() override;
    void OnHidePanel() override;
    void OnShowPanel() override;
    void Update() override;

private:
    int32_t CollectedMoney() const;
    void Pay(const Payout& payout);
    void HandOver();
    void EndLevel(::GameManager* manager);

    bool isMultiplierActive_ = false;
    Payout payout_;
    int32_t payouts_ = 0;
    bool paid_ = false;
    int32_t earned_ = 0;
};
