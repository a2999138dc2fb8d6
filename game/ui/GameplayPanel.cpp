/*
 * Connects the events of a run to the HUD's widgets. Most subscriptions last as long as the panel,
 * but the money gate's is made at each run start and dropped after its first use. Pickups, chests,
 * gates and the wheel all end in AddToSide, and the badge collector keeps the count. _isAngel
 * remembers which side coins and banners belong to, and _waitTarget blocks SetGoal. When the panel
 * hides, the count goes to the currency panel, where the win panels read it.
 */
#include "game/ui/GameplayPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "game/flow/GameplayController.h"
#include "game/items/CollectibleMoney.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/level/WheelOfFortune.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerRotation.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/InGameBadgeCollector.h"

#include <cstdlib>
#include <string>

ENGINE_TYPE(GameplayPanel, "GameplayPanel", UIPanel, FIELD(currencyPanel), FIELD(inGameBadgeCollector),
            FIELD(levelText), FIELD(angelUI), FIELD(demonUI), FIELD(balanceBar), FIELD(balancePin),
            FIELD(glideTutorial), FIELD(clock), FIELD(bonusText), FIELD(feverText), FIELD(jackpot),
            FIELD(bundleAmount));

namespace {

constexpr float kWheelCoinDelay = 3;
constexpr float kWheelHideDelay = 2;
constexpr float kGlideTutorialTime = 3;
constexpr float kReviveCountdown = 3;
constexpr int32_t kChestUnits = 100;
constexpr int32_t kWheelIcons = 4;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}

} // namespace

// These events belong to classes, not to objects in the level, so they outlive the panel. A
// subscription added here needs its counterpart in OnDestroy.
void GameplayPanel::OnCreate() {
    WallTriggerEventSender::TargetSelected.Add(this, &GameplayPanel::WaitTarget);
    WallTriggerEventSender::Triggered.Add(this, &GameplayPanel::ShowTarget);
    PlayerController::OnFinishStarted.Add(this, &GameplayPanel::OnFinishStarted);
    Game::CollectibleMoney::OnMoneyCollected.Add(this, &GameplayPanel::SetMoney);
    FinishController::chestOpened.Add(this, &GameplayPanel::GetChestMoney);
    PlayerFinishController::GlideStarted.Add(this, &GameplayPanel::OpenGlideTutorial);
    PlayerController::OnRevive.Add(this, &GameplayPanel::OnRevive);
    WheelOfFortune::BadgeReward.Add(this, &GameplayPanel::WheelBadge);
    PlayerRotation::SetBarUI.Add(this, &GameplayPanel::SetBalanceBar);
    PlayerRotation::BarActive.Add(this, &GameplayPanel::BalanceBarActive);
    // The lambdas choose between the overloads: OpenBadge and CloseBadge without an argument
    // handle the bonus, those with a bool the fever.
    PlayerBonusController::OnBonusStarted.Add(*this, [this] { OpenBadge(); });
    PlayerBonusController::OnBonusFinished.Add(*this, [this] { CloseBadge(); });
    PlayerController::OnFeverStart.Add(*this, [this](bool isGood) { OpenBadge(isGood); });
    PlayerController::OnFeverEnd.Add(*this, [this](bool isGood) { CloseBadge(isGood); });
    GoldCollector::OnJackpot.Add(this, &GameplayPanel::OpenJackpot);
}

void GameplayPanel::OnFirstFrame() {
    // Binds to the controller that is active at the first frame. Without one, the run's start and
    // finish stay unheard, so the count is not reset and the money gate is not connected.
    GameplayController* gameplay = GameplayController::Active();
    if (gameplay == nullptr) return;
    gameplay->OnGameplayStarted.Add(this, &GameplayPanel::OnGameplayStarted);
    gameplay->OnGameplayFinished.Add(this, &GameplayPanel::OnGameplayFinished);
}

void GameplayPanel::OnDestroy() {
    WallTriggerEventSender::TargetSelected.RemoveAll(*this);
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    PlayerController::OnFinishStarted.RemoveAll(*this);
    Game::CollectibleMoney::OnMoneyCollected.RemoveAll(*this);
    FinishController::chestOpened.RemoveAll(*this);
    PlayerFinishController::GlideStarted.RemoveAll(*this);
    PlayerController::OnRevive.RemoveAll(*this);
    WheelOfFortune::BadgeReward.RemoveAll(*this);
    PlayerRotation::SetBarUI.RemoveAll(*this);
    PlayerRotation::BarActive.RemoveAll(*this);
    PlayerBonusController::OnBonusStarted.RemoveAll(*this);
    PlayerBonusController::OnBonusFinished.RemoveAll(*this);
    PlayerController::OnFeverStart.RemoveAll(*this);
    PlayerController::OnFeverEnd.RemoveAll(*this);
    GoldCollector::OnJackpot.RemoveAll(*this);
    // The one entry without a match in OnCreate: it covers a panel destroyed in the middle of a
    // run, before the finish has dropped the subscription.
    GoldCollector::GoldMultiplied.RemoveAll(*this);
}

void GameplayPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Also turns the pin upright, so a tilt from the previous run does not show.
    BalanceBarActive(false);
    if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->HideWidget();
}

void GameplayPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    TargetsOff();
    SetShown(jackpot, false);
    // The win panels pay out what the HUD counted.
    if (CurrencyPanel* panel = currencyPanel.Get()) panel->CollectedMoney = CollectedMoney();
}

int32_t GameplayPanel::CollectedMoney() const {
    const InGameBadgeCollector* collector = inGameBadgeCollector.Get();
    return collector != nullptr ? collector->CollectedMoney : 0;
}

// --- run start and end -------------------------------------------------------------------------

void GameplayPanel::OnGameplayStarted() {
    // A level without a side-choice wall never resets the count, so the run starts from 0
    // here rather than paying the previous run's coins again.
    if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->CollectedMoney = 0;
    SubscribeGoldEvent();
}

void GameplayPanel::OnGameplayFinished(bool /*success*/) { UnSubscribeGoldEvent(); }

void GameplayPanel::SubscribeGoldEvent() {
    // One subscription at most, even if a start comes without a finish in between.
    GoldCollector::GoldMultiplied.Remove(this, &GameplayPanel::MultiplyMoney);
    GoldCollector::GoldMultiplied.Add(this, &GameplayPanel::MultiplyMoney);
}

void GameplayPanel::UnSubscribeGoldEvent() { GoldCollector::GoldMultiplied.Remove(this, &GameplayPanel::MultiplyMoney); }

// --- caption and targets -----------------------------------------------------------------------

void GameplayPanel::ChangeLevel(int32_t index) {
    if (engine::Label* text = levelText.Get())
        text->SetText(LocalizationManager::GetText("Gameplay.Level") + " " + std::to_string(index));
}

// Only switches a marker on. It does not hide the other side's, which is why a change of side
// needs TargetsOff first.
void GameplayPanel::SetGoal(bool isAngel) {
    if (_waitTarget) return;
    SetShown(isAngel ? angelUI : demonUI, true);
}

void GameplayPanel::ShowTarget(bool isAngel) {
    _isAngel = isAngel;
    SetGoal(isAngel);
    _waitTarget = false;
}

void GameplayPanel::WaitTarget() {
    TargetsOff();
    _waitTarget = true;
}

void GameplayPanel::TurnOffTarget() { TargetsOff(); }

void GameplayPanel::OnFinishStarted(int32_t /*points*/) { TurnOffTarget(); }

void GameplayPanel::TargetsOff() {
    SetShown(angelUI, false);
    SetShown(demonUI, false);
}

// --- coins -------------------------------------------------------------------------------------

void GameplayPanel::MoneyPrefabOn(bool isAngel) {
    // The choice outlasts this call: later pickups, gates and banners go to the same side.
    _isAngel = isAngel;
    if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->OpenCollector(isAngel);
}

void GameplayPanel::AddToSide(bool isAngel, int32_t coin, int32_t count) {
    InGameBadgeCollector* collector = inGameBadgeCollector.Get();
    // The collector holds the only count of the run, so without one the coins are dropped.
    if (collector == nullptr) return;
    if (isAngel) collector->AddAngelCoin(coin, count);
    else collector->AddDemonCoin(coin, count);
}

void GameplayPanel::SetMoney(int32_t multiplier) {
    engine::Haptics::LightImpact();
    // Makes one call per unit, each worth bundleAmount: 3 units at a bundle of 5 are three calls
    // of 5. Zero or less adds nothing, though the haptic has already fired.
    for (int32_t i = 0; i < multiplier; ++i) AddToSide(_isAngel, bundleAmount, 1);
}

// Ignores the side in the event and pays the current one, 100 bundles in all.
void GameplayPanel::GetChestMoney(bool /*isAngel*/) { SetMoney(kChestUnits); }

void GameplayPanel::MultiplyMoney(int32_t multiplier) {
    // Only the first money gate of a run counts.
    UnSubscribeGoldEvent();
    engine::Haptics::MediumImpact();
    // The coins counted so far are one share already, so only the others are added: 30 coins at a
    // gate of 3 gain two lots of 30 and end at 90. A gate of 1 adds a count of 0.
    AddToSide(_isAngel, CollectedMoney(), multiplier - 1);
}

void GameplayPanel::WheelBadge(int32_t amount) {
    // The sign carries the side: above zero is angel, zero and below is demon.
    const bool side = amount > 0;
    MoneyPrefabOn(side);
    // Splits the amount over four icons in whole coins: -250 gives the demon side 62 each, 248
    // together. Widening first matters for the lowest 32-bit value, whose absolute value does not
    // fit in 32 bits.
    const auto share = static_cast<int32_t>(std::llabs(static_cast<long long>(amount)) / kWheelIcons);
    // Captures the side, so a change of _isAngel during the wait does not redirect the coins. The
    // widget hides two seconds after they are added, five after the event, in real time even if
    // the game is paused.
    engine::Tweens::DelayedCall(*this, kWheelCoinDelay, [this, side, share] {
        AddToSide(side, share, kWheelIcons);
        engine::Tweens::DelayedCall(*this, kWheelHideDelay, [this] {
            if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->HideWidget();
        }).Unscaled();
    }).Unscaled();
}

// --- banners -----------------------------------------------------------------------------------

void GameplayPanel::OpenBadge() {
    // Passes the current side back in, so this opens the collector without changing _isAngel.
    MoneyPrefabOn(_isAngel);
    // The goal marker makes room for the banner; CloseBadge brings it back.
    TargetsOff();
    SetShown(bonusText, true);
}

void GameplayPanel::CloseBadge() {
    if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->HideWidget();
    // Switches the marker on directly rather than through SetGoal, so _waitTarget does not hold it
    // back.
    SetShown(_isAngel ? angelUI : demonUI, true);
    SetShown(bonusText, false);
}

// The fever's version of the bonus banner, with its own caption. The side comes from _isAngel, not
// from the argument.
void GameplayPanel::OpenBadge(bool /*isGood*/) {
    MoneyPrefabOn(_isAngel);
    TargetsOff();
    SetShown(feverText, true);
}

void GameplayPanel::CloseBadge(bool /*isGood*/) {
    if (InGameBadgeCollector* collector = inGameBadgeCollector.Get()) collector->HideWidget();
    SetShown(_isAngel ? angelUI : demonUI, true);
    SetShown(feverText, false);
}

// Nothing closes the banner on a timer here; it goes when the panel hides.
void GameplayPanel::OpenJackpot() { SetShown(jackpot, true); }

// --- balance bar, glide hint, revive -----------------------------------------------------------

void GameplayPanel::SetBalanceBar(float z) {
    // The sign is flipped, so a value of 15 turns the pin to -15 degrees about z.
    if (engine::RectTransform* pin = balancePin.Get()) pin->Owner().SetRotation(engine::Quaternion::Euler({0, 0, -z}));
}

void GameplayPanel::BalanceBarActive(bool isActive) {
    SetShown(balanceBar, isActive);
    // Resets the pin on hiding as well as on showing, so the bar always opens level.
    if (engine::RectTransform* pin = balancePin.Get()) pin->Owner().SetRotation(engine::Quaternion::Identity());
}

void GameplayPanel::OpenGlideTutorial() {
    // Once per installation: any stored value counts.
    if (engine::Prefs::HasKey(GlideTutorialKey)) return;
    // Stored before the hint appears, so a hint cut short by leaving the game still counts as
    // seen.
    engine::Prefs::SetString(GlideTutorialKey, "Opened");
    SetShown(glideTutorial, true);
    engine::Tweens::DelayedCall(*this, kGlideTutorialTime, [this] { SetShown(glideTutorial, false); }).Unscaled();
}

void GameplayPanel::OnRevive() {
    Pellarin::UI::Widgets::CountdownClockWidget* countdown = clock.Get();
    if (countdown == nullptr) return;
    // Has to be switched on again at each revive, because ReviveRestart turns the clock's object
    // off when the countdown ends.
    countdown->Owner().SetActive(true);
    // A second revive before the clock ran out keeps one subscription.
    countdown->OnCountdownFinished.Remove(this, &GameplayPanel::ReviveRestart);
    countdown->OnCountdownFinished.Add(this, &GameplayPanel::ReviveRestart);
    countdown->StartCountdown(kReviveCountdown);
}

// Only puts the clock away: it hides the object and removes its own subscription, leaving the
// clock unbound until the next revive. Nothing in the run is restarted here.
void GameplayPanel::ReviveRestart() {
    Pellarin::UI::Widgets::CountdownClockWidget* countdown = clock.Get();
    if (countdown == nullptr) return;
    countdown->Owner().SetActive(false);
    countdown->OnCountdownFinished.Remove(this, &GameplayPanel::ReviveRestart);
}
