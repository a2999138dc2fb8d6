/*
 * Moves the game scene between its states and attaches ads, live features and the frame-rate test
 * to the transitions. OnCreate, OnFirstFrame and InitializeAfterLoading lead to Menu,
 * StartGameplay leads to Gameplay, and the gameplay controller's finish event leads to a finish
 * state, from which the panel exits return to Menu. The state is written in
 * ChangeCurrentGameState, which also tells the listeners. Feature flags are read from the hub at
 * the moment of use, not cached. Callbacks that come back to the manager hold an engine::Ref and
 * test it, because the manager may be gone when they run.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"
#include "engine/services/OrvanePlume.h"
#include "foundation/utilities/DynamicSettings.h"
#include "game/flow/ABTestState.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameplayController.h"
#include "game/flow/RemoteConfigs.h"
#include "game/level/LevelController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/PickupEventsController.h"
#include "game/liveops/PopupReminderCityBuildingHook.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/liveops/StorylineController.h"
#include "game/offline/PlaneModeController.h"
#include "game/player/PlayerController.h"
#include "game/ui/InGameAdSettings.h"
#include "game/wallet/LevelSaveData.h"

#include <string>

namespace {

constexpr const char* kVibrationKey = "IsVibrationEnabled";
constexpr const char* kInterstitialPlacement = "Interstitial";
// The frame-rate test: 25 frames per second over 10 s.
constexpr int32_t kMinRequiredFps = 25;
constexpr float kFpsTestDuration = 10;

using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Match3 = Orvane::Optimisation::Match3::Scripts::Match3Controller;
using PickupEvents = Orvane::Optimization::PickupEvents::Controller::PickupEventsController;
using Reminder = PopupReminderCityBuildingHook;
using Offline = Orvane::Distribution::PlaneModeController;

const AbTesting::AbTestController* Hub() { return AbTesting::AbTestController::Instance(); }

// A flag of the hub; off when the hub is missing (a scene run without the first scene).
template <typename Flag>
bool FlagOn(Flag flag) {
    // Flag is a pointer to a member function of the hub, so FlagOn(&AbTestController::Match3) ends
    // up calling hub->Match3().
    const AbTesting::AbTestController* hub = Hub();
    return hub != nullptr && (hub->*flag)();
}

// The feature's controller for a hook whose flag is on; a missing one is a content error.
template <typename T>
T* HookTarget(const char* hook) {
    T* controller = T::Instance();
    // The null is still returned after logging, so each caller tests the result and skips just its
    // own hook.
    if (controller == nullptr)
        engine::Log::Error("GameManager: {} is switched on but the scene has no {}", hook, engine::TypeOf<T>().ShortName());
    return controller;
}

} // namespace

// --- start-up ----------------------------------------------------------------------------------

void GameManager::OnCreate() {
    // Published before anything else, so Instance() already answers while the rest of start-up
    // runs. A manager created later takes the place over.
    instance_ = engine::Ref<GameManager>(this);
    engine::DebugConsole::VisibilityChanged().Add(this, &GameManager::OnDebugConsoleVisibility);
    // The stored switch is off at every launch, whatever the player chose before.
    SetIsVibrationEnabled(false);
}

void GameManager::OnFirstFrame() {
    if (gameplayController != nullptr)
        gameplayController->OnGameplayFinished.Add(this, &GameManager::OnGameplayFinished);
    else
        engine::Log::Error("GameManager: gameplayController is not set");
    if (dynamicSettings != nullptr) dynamicSettings->OnTestFinished.Add(this, &GameManager::OnTestFinished);
    else engine::Log::Error("GameManager: dynamicSettings is not set");
    // Needed although OnCreate has just switched vibration off: SetIsVibrationEnabled returns
    // early when the stored value is already the wanted one, and then the haptics service has not
    // been told anything.
    engine::Haptics::SetEnabled(IsVibrationEnabled());
    // Raises (None, Loading).
    ChangeCurrentGameState(GameState::Loading);
    ABTestController::ABStateUpdated.Add(this, &GameManager::UpdateAB);
    engine::OrvanePlume::SetInterstitialAdsDisplayConditions(30, 30, 3, -1);
    engine::OrvanePlume::HideCrossPromo();
    // Match3 is set up once here; OnGameplayFinished later calls it at the end of a run.
    if (FlagOn(&AbTesting::AbTestController::Match3)) {
        if (auto* match3 = HookTarget<Match3>("Match3")) match3->Initialize();
    }
    // The sticker switch is a field of its own record, not a flag method, so FlagOn cannot read it
    // and the hub is tested by hand.
    const AbTesting::AbTestController* hub = Hub();
    if (hub != nullptr && hub->stickerCollectionsConfig.stickerCollectionsActive) {
        if (auto* stickers = HookTarget<StickerCollectionsController>("stickerCollectionsActive")) stickers->Initialize();
    }
}

void GameManager::InitializeAfterLoading() {
    engine::Time::SetTargetFrameRate(RemoteConfigs::TargetFrameRate);
    // Only prepares the test with its limits. The measuring is started by StartGameplayInternal,
    // once a run begins.
    if (dynamicSettings != nullptr) dynamicSettings->Initialize(kMinRequiredFps, kFpsTestDuration);
    ChangeCurrentGameState(GameState::Menu);
    // Set before OnMainMenuOpened, which calls OnEnterMainMenu on the same controller. A scene
    // without the controller is passed over silently here; the hook logs it if the flag is on.
    if (PickupEvents* pickupEvents = PickupEvents::Instance())
        pickupEvents->isEnabled = FlagOn(&AbTesting::AbTestController::PickupEvents);
    OnMainMenuOpened();
    gameplayController->NextLevel();
}

// --- state -------------------------------------------------------------------------------------

void GameManager::ChangeCurrentGameState(GameState newGameState) {
    const GameState previous = currentGameState_;
    // Stored before the event is raised, so a listener that asks CurrentGameState() gets the new
    // state. The old one reaches it only as the first argument: leaving a lost run raises
    // (FinishFail, Menu).
    currentGameState_ = newGameState;
    OnGameStateChanged.Raise(previous, newGameState);
    if (newGameState == GameState::Menu) {
        // Both switches must be on. Other states leave the banner as it is; StartGameplayInternal
        // decides whether it stays during a run.
        const InGameAdSettings& ads = Ads();
        if (ads.bannerActive && ads.showInMenu) engine::OrvanePlume::ShowBanner();
    }
}

int32_t GameManager::LevelCount() const {
    // The level controller's count is preferred; the stored level stands in when either reference
    // is unset.
    if (gameplayController != nullptr && gameplayController->levelController != nullptr)
        return gameplayController->levelController->levelCount;
    return Save::LevelSaveData::GetLevel();
}

bool GameManager::IsLightDevice() {
    const GameManager* manager = Instance();
    const Pellarin::Utilities::DynamicSettings* test = manager != nullptr ? manager->dynamicSettings.Get() : nullptr;
    // Only a saved Failed marks the device as light. Any other saved result, and a missing manager
    // or settings object, reads as a normal device.
    return test != nullptr && test->SavedTestResultLight == Pellarin::Utilities::DynamicSettings::TestResult::Failed;
}

int32_t GameManager::CurrentLevelIndex() const { return LevelCount() - 1; }

// A preference that was never written reads as 0, so as off.
bool GameManager::IsVibrationEnabled() const { return engine::Prefs::GetInt(kVibrationKey, 0) == 1; }

void GameManager::SetIsVibrationEnabled(bool enabled) {
    if (enabled == IsVibrationEnabled()) return;
    engine::Prefs::SetInt(kVibrationKey, enabled ? 1 : 0);
    engine::Haptics::SetEnabled(enabled);
}

const InGameAdSettings& GameManager::Ads() const {
    // Static because a reference is returned: the fallback has to outlive the call. With an asset
    // set, the reference is to the asset itself, so switches changed by AdjustAds show at the next
    // read.
    static const InGameAdSettings allOff;
    return adSettings != nullptr ? *adSettings : allOff;
}

// --- menu hooks --------------------------------------------------------------------------------

void GameManager::OnMainMenuOpened() {
    using Ab = AbTesting::AbTestController;
    auto onOff = [](auto flag) { return FlagOn(flag) ? "on" : "off"; };
    engine::Log::Info("menu hooks: claw {}, storyline {}, pickup events {}, reminder {} at {}", onOff(&Ab::ClawMachine),
                      onOff(&Ab::Storyline), onOff(&Ab::PickupEvents), onOff(&Ab::ReminderPopupCityBuilding),
                      engine::Time::GameTimeText());
    if (FlagOn(&Ab::ClawMachine)) {
        if (auto* claw = HookTarget<Claw>("ClawMachine")) claw->OnOpenMainMenu();
    }
    if (FlagOn(&Ab::Storyline)) {
        // Storyline and the reminder receive the zero-based number: on level 6 they are given 5.
        if (auto* storyline = HookTarget<StorylineController>("Storyline")) storyline->OnOpenMainMenu(CurrentLevelIndex());
    }
    if (FlagOn(&Ab::PickupEvents)) {
        if (auto* pickupEvents = HookTarget<PickupEvents>("PickupEvents")) pickupEvents->OnEnterMainMenu();
    }
    if (FlagOn(&Ab::ReminderPopupCityBuilding)) {
        if (auto* reminder = HookTarget<Reminder>("ReminderPopupCityBuilding")) reminder->OnEnterMainMenu(CurrentLevelIndex());
    }
}

void GameManager::OnMainMenuClosed() {
    using Ab = AbTesting::AbTestController;
    // Only the claw machine and the pickup events are told that the menu closes; the other two
    // menu features have no closing hook here.
    if (FlagOn(&Ab::ClawMachine)) {
        if (auto* claw = HookTarget<Claw>("ClawMachine")) claw->OnHideMainMenu();
    }
    if (FlagOn(&Ab::PickupEvents)) {
        if (auto* pickupEvents = HookTarget<PickupEvents>("PickupEvents")) pickupEvents->OnExitMainMenu();
    }
}

// --- the run -----------------------------------------------------------------------------------

bool GameManager::OfflineGateApplies() const {
    // Compares the stored level, not LevelCount(), and the bound is included: with a blocker level
    // of 10, level 9 starts directly and level 10 goes through the gate.
    const AbTesting::AbTestController* hub = Hub();
    return hub != nullptr && hub->PlaneModeBlocker() &&
           Save::LevelSaveData::GetLevel() >= hub->planeModeBlockerConfig.planeModeBlockerLevel;
}

void GameManager::StartGameplay() {
    // A second request during a run does not reach the offline gate either (no popup, no
    // tracking); StartGameplayInternal checks again for the gate's callback.
    if (currentGameState_ != GameState::Menu) {
        engine::Log::Info("GameManager: start request ignored in state {}", static_cast<int32_t>(currentGameState_));
        return;
    }
    if (OfflineGateApplies()) {
        // The gate may answer much later, so the callback holds a Ref instead of this and does
        // nothing if the manager has been destroyed. Until it answers the state stays Menu.
        engine::Ref<GameManager> self(this);
        Offline::TryStartGame([self] {
            if (GameManager* manager = self.Get()) manager->StartGameplayInternal();
        });
        return;
    }
    StartGameplayInternal();
}

void GameManager::StartGameplayInternal() {
    // Two start controls (the button and the HUD's start area) can both ask; only the first
    // request made from the menu starts a run.
    if (currentGameState_ != GameState::Menu) {
        engine::Log::Info("GameManager: start request ignored in state {}", static_cast<int32_t>(currentGameState_));
        return;
    }
    // Asked again because this method is also reached directly from StartGameplay, when the gate
    // did not apply.
    if (OfflineGateApplies()) {
        // The first callback stops game time and the second sets the scale to 1, whatever it was
        // before. Neither captures the manager. OnGameplayFinished takes the registration back.
        Offline::RegisterToInGameDisconnection([] { engine::Time::SetScale(0); }, [] { engine::Time::SetScale(1); });
    }
    // Runs while the state is still Menu, so listeners of OnGameplayStarted that ask
    // CurrentGameState() read Menu; Gameplay follows two lines down.
    gameplayController->StartGameplay();
    if (dynamicSettings != nullptr) dynamicSettings->StartTest();
    ChangeCurrentGameState(GameState::Gameplay);
    engine::OrvanePlume::OnGameStarted(std::to_string(LevelCount()));
    const InGameAdSettings& ads = Ads();
    if (ads.crossPromotion) engine::OrvanePlume::HideCrossPromo();
    // A banner placed in the menu stays up through the run when showInGameplay is on.
    if (ads.bannerActive && !ads.showInGameplay) engine::OrvanePlume::HideBanner();
}

void GameManager::OnGameplayFinished(bool success) {
    // Told of wins and losses alike.
    if (FlagOn(&AbTesting::AbTestController::Match3)) {
        if (auto* match3 = HookTarget<Match3>("Match3")) match3->OnGameFinished();
    }
    // Read now: after a win the level is already raised.
    if (OfflineGateApplies()) Offline::UnregisterFromInGameDisconnection();
    if (success) {
        const InGameAdSettings& ads = Ads();
        // Only a win asks for this interstitial; after a loss, RetryGameplay has one behind its
        // own switch. All three conditions must hold, otherwise the flow goes on without an ad.
        if (ads.interActive && ads.finishLevelInter && engine::OrvanePlume::IsInterstitialAvailable()) {
            // Set before the request, so that a callback which runs at once still leaves it false
            // at the end.
            isInterstitialStarted_ = true;
            engine::Ref<GameManager> self(this);
            engine::OrvanePlume::ShowInterstitial(
                [self](bool /*shown*/) {
                    GameManager* manager = self.Get();
                    if (manager == nullptr) return;
                    // Raised before the flag is cleared: a listener of InterstitialComplete still
                    // sees IsInterstitialStarted() as true.
                    manager->InterstitialComplete.Raise();
                    manager->isInterstitialStarted_ = false;
                },
                false, kInterstitialPlacement);
        }
    }
    // The level just played: on success the gameplay controller has already raised it.
    const int32_t played = success ? LevelCount() - 1 : LevelCount();
    // With level 7 won, the count already stands at 8 and 7 is reported; with level 7 lost, the
    // count is still 7 and 7 is reported.
    engine::OrvanePlume::OnGameFinished(success, 0, std::to_string(played));
    // Comes after the ad request, and does not wait for the ad to end. A listener reacting to the
    // finish state can therefore ask IsInterstitialStarted() and wait for InterstitialComplete.
    ChangeCurrentGameState(success ? GameState::FinishSuccess : GameState::FinishFail);
}

// --- exits of the finish panels ----------------------------------------------------------------

void GameManager::BackToMenuWithLevel() {
    // Menu listeners run while the old level still stands; NextLevel then replaces it. Despite its
    // name, NextLevel does not call IncreaseLevel, so whoever wants a higher level must raise it
    // before coming here.
    ChangeCurrentGameState(GameState::Menu);
    gameplayController->NextLevel();
}

void GameManager::RetryGameplay() {
    // Unlike the finish interstitial, this one neither sets the started flag nor raises
    // InterstitialComplete.
    const InGameAdSettings& ads = Ads();
    // The flow does not wait for this one.
    if (ads.interActive && ads.retryLevelInter && engine::OrvanePlume::IsInterstitialAvailable())
        engine::OrvanePlume::ShowInterstitial({}, false, kInterstitialPlacement);
    BackToMenuWithLevel();
}

void GameManager::SkipLevel(bool isRevive) {
    // isRevive chooses both the callback and the placement name. A video that is not watched to
    // the end takes the player back to the menu with the same level in either case.
    if (Ads().rewardedActive && engine::OrvanePlume::IsRewardedVideoAvailable()) {
        engine::Ref<GameManager> self(this);
        engine::OrvanePlume::ShowRewardedVideo(
            [self, isRevive](bool watched) {
                GameManager* manager = self.Get();
                if (manager == nullptr) return;
                if (isRevive) manager->Revive(watched);
                else manager->PassLevel(watched);
            },
            isRevive ? "Revive" : "PassLevel");
        return;
    }
    // No video: the same level again, no level raise.
    BackToMenuWithLevel();
}

void GameManager::PassLevel(bool finished) {
    if (finished) {
        engine::OrvanePlume::TrackCustomEvent("Rewarded:PassLevel");
        // The lost run did not raise the level, so the skip does it here. It must precede
        // BackToMenuWithLevel, which builds whatever level number is current.
        gameplayController->levelController->IncreaseLevel(false);
    }
    BackToMenuWithLevel();
}

void GameManager::Revive(bool finished) {
    if (!finished) {
        BackToMenuWithLevel();
        return;
    }
    engine::OrvanePlume::TrackCustomEvent("Rewarded:Revive");
    // The same level goes on: nothing is rebuilt and no new start is reported, since neither
    // NextLevel nor StartGameplayInternal is called. GameplayController listens to
    // PlayerController::OnRevive to accept another finish for this run.
    LevelController* levels = gameplayController->levelController.Get();
    PlayerController* player = levels != nullptr ? levels->playerController.Get() : nullptr;
    if (player != nullptr) player->Revive();
    else engine::Log::Error("GameManager: a revive without a player on the level");
    ChangeCurrentGameState(GameState::Gameplay);
}

void GameManager::FullyFinishGameplay() { BackToMenuWithLevel(); }

// Enters Menu without NextLevel, so the standing level is not rebuilt. The sticker exit below does
// the same.
void GameManager::ChestroomFinish() { ChangeCurrentGameState(GameState::Menu); }

void GameManager::StickerCollectionsVideoRewarded() { ChangeCurrentGameState(GameState::Menu); }

void GameManager::SetGoal(bool isAngel) { OnGoalSet.Raise(isAngel); }

void GameManager::OpenMoneyUI(bool isAngel) { OnMoneyCollectStarted.Raise(isAngel); }

void GameManager::AdjustAds(bool isActive) {
    if (adSettings == nullptr) {
        engine::Log::Warning("GameManager: AdjustAds without ad settings");
        return;
    }
    // Writes into the asset itself, so other holders of it see the change. Finer switches such as
    // showInMenu keep their values, and a banner already on screen is not hidden by this.
    adSettings->bannerActive = isActive;
    adSettings->interActive = isActive;
    adSettings->rewardedActive = isActive;
}

// --- listeners ---------------------------------------------------------------------------------

void GameManager::OnTestFinished(bool testPassed) {
    // A slow device draws no shadows; a pass changes nothing.
    if (!testPassed) engine::QualitySettings::SetShadows(false);
}

void GameManager::UpdateAB(ABTestState /*state*/) {
    // The cohort value is not used; an update just initialises the test again with the same
    // limits.
    if (dynamicSettings != nullptr) dynamicSettings->Initialize(kMinRequiredFps, kFpsTestDuration);
}

void GameManager::OnDebugConsoleVisibility(bool visible) {
    // Any other pause is overridden when the console closes (a debug-only tool).
    engine::Time::SetScale(visible ? 0.0f : 1.0f);
}

// IsLoadingFinished() compares by value, so the states after Loading must keep larger numbers than
// it.
ENGINE_ENUM(GameState, "GameState", None, Loading, Menu, Gameplay, FinishSuccess, FinishFail);
ENGINE_TYPE(GameManager, "GameManager", engine::Component, FIELD(gameplayController), FIELD(dynamicSettings),
            FIELD(abTestController), FIELD(adSettings), FIELD(UICamera), METHOD(StartGameplay), METHOD(RetryGameplay),
            METHOD(SkipLevel), METHOD(FullyFinishGameplay), METHOD(ChestroomFinish),
            METHOD(StickerCollectionsVideoRewarded));
