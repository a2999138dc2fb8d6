#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <cstdint>

class CurrencyPanel;
class InGameBadgeCollector;
namespace engine {
class Label;
class Object;
class RectTransform;
} // namespace engine
namespace Pellarin::UI::Widgets {
class CountdownClockWidget;
}

// The in-run HUD (panel of the Gameplay state): the level caption, the goal target of the
// chosen side, the run's coin counter, the balance-board bar, the bonus, fever and jackpot
// banners, the one-time glide hint and the revive clock. It follows the run's static events
// and takes no taps: steering reads the touches itself.
class GameplayPanel : public UIPanel {
public:
    // Preference key of the glide hint, written the first time it shows.
    static constexpr const char* GlideTutorialKey = "GlideTutorial";

    // Receives the run's coins when the HUD hides; may be unset.
    engine::Ref<CurrencyPanel> currencyPanel;
    engine::Ref<InGameBadgeCollector> inGameBadgeCollector;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Object> angelUI;
    engine::Ref<engine::Object> demonUI;
    engine::Ref<engine::Object> balanceBar;
    engine::Ref<engine::RectTransform> balancePin;
    engine::Ref<engine::Object> glideTutorial;
    engine::Ref<Pellarin::UI::Widgets::CountdownClockWidget> clock;
    engine::Ref<engine::Object> bonusText;
    engine::Ref<engine::Object> feverText;
    engine::Ref<engine::Object> jackpot;
    // Coins per unit of a money pickup.
    int32_t bundleAmount = 5;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

    // The level caption shows this level number.
    void ChangeLevel(int32_t index);
    // Shows the goal target of the side, unless a wall is still waiting for the choice.
    void SetGoal(bool isAngel);
    void ShowTarget(bool isAngel);
    void WaitTarget();
    void TurnOffTarget();
    // The run's coin counter of that side comes up (finish walk, wheel, banners).
    void MoneyPrefabOn(bool isAngel);
    // multiplier x bundleAmount coins, one icon per unit.
    void SetMoney(int32_t multiplier);
    void GetChestMoney(bool isAngel);
    // The first money gate of a run multiplies the run's coins.
    void MultiplyMoney(int32_t multiplier);
    void SubscribeGoldEvent();
    void UnSubscribeGoldEvent();
    // A wheel prize: positive amounts go to the angel counter, the rest to the devil one.
    void WheelBadge(int32_t amount);
    void OpenBadge();
    void CloseBadge();
    void OpenBadge(bool isGood);
    void CloseBadge(bool isGood);
    void OpenJackpot();
    void SetBalanceBar(float z);
    void BalanceBarActive(bool isActive);
    void OpenGlideTutorial();
    void OnRevive();
    void ReviveRestart();

    // The side whose counter is in use (the last side chosen or opened).
    bool IsAngel() const { return _isAngel; }
    // True from a wall's appearance until the side is chosen.
    bool IsWaitingTarget() const { return _waitTarget; }
    // The run's coins as the HUD counts them (0 without a collector).
    int32_t CollectedMoney() const;

private:
    void TargetsOff();
    void OnFinishStarted(int32_t points);
    void OnGameplayStarted();
    void OnGameplayFinished(bool success);
    void AddToSide(bool isAngel, int32_t coin, int32_t count);

    bool _isAngel = false;
    bool _waitTarget = false;
};
