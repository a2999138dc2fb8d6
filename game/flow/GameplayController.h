#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Game {
class GameSettings;
}
class CameraController;
class ColorController;
class LevelController;
class ParticlePool;
class PlayerOutfitController;

// The run controller of the game scene: whether a run is active, the run's started, finished
// and level-changed notifications, ending a run at once or after a delay, rebuilding the
// level, and the run-time copy of the tuning settings that the run reads and the debug
// options change (the asset itself is never written).
//
// A run reports its end once: the first delayed FinishGameplay of a run acts, later ones are
// ignored until the next StartGameplay or a revive. A continuous road that keeps paying while
// the failed character stands on it, or a fall after a won finish walk, would otherwise raise
// the level twice or report a second ending. The immediate FinishGameplay (debug options)
// always acts.
class GameplayController : public engine::Component {
public:
    // The game scene's controller, through the game manager; null without one (tests, tools).
    static GameplayController* Active();
    // The active controller's run-time settings, or the defaults when there is none.
    static const Game::GameSettings& ActiveSettings();

    // Set in the scene.
    engine::Ref<LevelController> levelController;
    engine::Asset<Game::GameSettings> gameSettings;
    // The run camera director, the shared materials' debug colour setter and the collect
    // particle pools.
    engine::Ref<CameraController> cameraController;
    engine::Ref<ColorController> colorController;
    engine::Ref<ParticlePool> collectParticlePoolAngel;
    engine::Ref<ParticlePool> collectParticlePoolDemon;

    // The copy of gameSettings the run reads; never null (the constructor defaults until the
    // controller is created with an asset).
    std::unique_ptr<Game::GameSettings> activeGameSettings;

    engine::Event<> OnGameplayStarted;
    engine::Event<bool> OnGameplayFinished;
    // The 1-based level number of the level just built.
    engine::Event<int32_t> OnLevelChanged;

    GameplayController();
    ~GameplayController() override;

    void OnCreate() override;
    void OnDestroy() override;

    bool IsActive() const { return isActive_; }

    void StartGameplay();
    // Ends the run at once: the level raised on success, a haptic, then OnGameplayFinished.
    void FinishGameplay(bool success);
    // Ends the run now (inactive, the level raised on success) and reports it after `delay`
    // seconds of unscaled time, so a paused game does not hold it: onFinished (when given),
    // OnGameplayFinished, a haptic. Only the first call of a run acts. A negative or
    // non-finite delay is an ArgumentError and changes nothing.
    void FinishGameplay(bool success, float delay, std::function<void()> onFinished);
    // Destroys the level and builds the one of the current level number.
    void NextLevel();
    void RestartLevel();
    void RetryGameplay();
    // Debug: one level back, reported as a won run.
    void PrevLevel();
    void BalanceSensitivity(float value);
    void UpdateSensitivity(float value);
    // Writes the player's tier bands from the active settings.
    void UpdateOutfit();
    // Tier bands scaled by "m0_m1_m2_m3" multipliers (missing ones are 1); an empty text or a
    // piece that is not a finite number falls back to UpdateOutfit().
    void UpdateOutfit(const std::string& multiplier);

    // Whether a delayed finish has acted since the last start or revive.
    bool IsFinishReported() const { return finishReported_; }

private:
    PlayerOutfitController* CurrentOutfit() const;
    void OnPlayerRevived();

    bool isActive_ = false;
    bool finishReported_ = false;
};
