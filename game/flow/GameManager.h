#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

class GameplayController;
class ABTestController;
class InGameAdSettings;
enum class ABTestState : int32_t;
namespace engine {
class Object;
}
namespace Pellarin::Utilities {
class DynamicSettings;
}

// The one game state of the game scene. Only GameManager::ChangeCurrentGameState changes it.
enum class GameState : int32_t { None = 0, Loading = 1, Menu = 2, Gameplay = 3, FinishSuccess = 4, FinishFail = 5 };

// The game scene's flow controller: runs the start-up order, the menu hooks of the live
// features, the start of a run (through the offline gate), the end of a run and the exits of
// the finish panels, and places banners, cross-promotion and interstitials around them.
// Everything on the main thread.
class GameManager : public engine::Component {
public:
    // The game manager of the game scene, set when it is created. A destroyed one reads as
    // null rather than dangling.
    static GameManager* Instance() { return instance_.Get(); }
    // The scene's frame-rate test failed, so effects and fly-ins are cut down. False with no
    // game manager or no settings wired.
    static bool IsLightDevice();

    // --- set in the scene ---
    engine::Ref<GameplayController> gameplayController;
    engine::Ref<Pellarin::Utilities::DynamicSettings> dynamicSettings;
    // The older cohort holder; only the debug options use it.
    engine::Ref<ABTestController> abTestController;
    // The ad switches. Unset reads as every switch off.
    engine::Asset<InGameAdSettings> adSettings;
    // Switched by the city map and the debug options, never here.
    engine::Ref<engine::Object> UICamera;

    // --- events ---
    engine::Event<GameState, GameState> OnGameStateChanged; // previous, next
    engine::Event<bool> OnMoneyCollectStarted;               // isAngel
    engine::Event<bool> OnGoalSet;                           // isAngel
    engine::Event<> InterstitialComplete;

    // --- read-only views ---
    GameState CurrentGameState() const { return currentGameState_; }
    // From the request of the finish interstitial until its completion callback ran.
    bool IsInterstitialStarted() const { return isInterstitialStarted_; }
    // Past Loading: Menu, Gameplay or one of the finish states.
    bool IsLoadingFinished() const { return currentGameState_ > GameState::Loading; }
    // The zero-based level number (the level controller's levelCount - 1), not a pool index.
    // 0 when no level controller is wired.
    int32_t CurrentLevelIndex() const;

    // Preference "IsVibrationEnabled" (on only when it holds 1). Setting a different value
    // stores it and switches the haptics on or off. Forced off at every launch.
    bool IsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool enabled);

    // --- flow ---
    // Stores the state and raises OnGameStateChanged; every Menu entry places the menu banner.
    // Never compares with the old state: a repeated state raises again.
    void ChangeCurrentGameState(GameState newGameState);
    // Called once by the panel manager when loading has finished and the panels are
    // initialised: frame rate, frame-rate test, Menu, menu hooks, first level.
    void InitializeAfterLoading();
    // Main-menu hooks of the live features, each behind its flag read now.
    void OnMainMenuOpened();
    void OnMainMenuClosed();
    // The start request: through the offline gate when it applies. Starts nothing unless the
    // game is in Menu, so a second request (two start controls) is harmless.
    void StartGameplay();
    // Fail panel exits.
    void RetryGameplay();
    void SkipLevel(bool isRevive);
    // Callbacks of the skip and revive videos (watched to the end or not).
    void PassLevel(bool finished);
    void Revive(bool finished);
    // Win panels: back to Menu with the (already raised) level built.
    void FullyFinishGameplay();
    void ChestroomFinish();
    void StickerCollectionsVideoRewarded();
    void SetGoal(bool isAngel);
    void OpenMoneyUI(bool isAngel);
    // Debug: banner, interstitials and rewarded videos together.
    void AdjustAds(bool isActive);

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void StartGameplayInternal();
    void OnGameplayFinished(bool success);
    void OnTestFinished(bool testPassed);
    void UpdateAB(ABTestState state);
    void OnDebugConsoleVisibility(bool visible);
    // Flag on and the stored level at or above the blocker level.
    bool OfflineGateApplies() const;
    int32_t LevelCount() const;
    // Menu, then the level of the current level number rebuilt.
    void BackToMenuWithLevel();
    const InGameAdSettings& Ads() const;

    inline static engine::Ref<GameManager> instance_;
    GameState currentGameState_ = GameState::None;
    bool isInterstitialStarted_ = false;
};
