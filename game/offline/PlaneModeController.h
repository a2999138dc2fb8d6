#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace engine {
class Button;
class Object;
} // namespace engine

namespace Orvane::Distribution {

// The offline blocker's own tuning (the services SDK may deliver its own copy).
struct PlaneModeConfig {
    bool PlaneModeEnabled = true;
    int AllowedGames = 1;          // games played before an offline start is blocked
    bool InGamePopupEnabled = true;
    float CheckConnectionInterval = 3; // seconds between checks while online
    float AutoReconnectInterval = 1;   // seconds between checks while offline
};

// Keeps a player who has already played from starting a level offline, and pauses a run
// while the connection is lost. One popup serves both. Survives scene changes. Every wait
// here is on the unscaled clock, so a paused game (time scale 0) still notices the return.
class PlaneModeController : public engine::Component {
public:
    static constexpr float TakeRecordTimeoutSeconds = 3.0f;
    static constexpr float ShakeAmplitude = 40.0f; // pixels
    static constexpr float ShakePeriod = 0.15f;    // seconds per swing
    static constexpr float ShakeDuration = 0.5f;

    // The full-screen offline popup; content names it "_PopUpBlocker" (a leading underscore
    // before a capital is reserved in C++).
    engine::Ref<engine::Object> popUpBlocker;
    // The popup's try-again button; its click is ManualRetryConnection.
    engine::Ref<engine::Button> _popupTryAgainButton;

    static PlaneModeController* Instance() { return instance_.Get(); }

    // Calls onStart when the run may begin: at once without a controller; with one, unless the
    // blocker is on, the player has played at least AllowedGames games and the device is
    // offline (then the popup shows, "offline_mode_popup" is tracked and the start is dropped).
    static void TryStartGame(std::function<void()> onStart);
    // Starts the run's connection watch (unless one runs) and keeps the callbacks, replacing
    // earlier ones, when the watch applies. Nothing without a controller.
    static void RegisterToInGameDisconnection(std::function<void()> onDisconnected,
                                              std::function<void()> onReconnected);
    // Ends the watch: hides the popup (tracked in any case), stops the watch and drops the
    // callbacks. A popup left open by the watch is hidden with the reconnection callback, so a
    // run that ends offline does not leave the game paused.
    static void UnregisterFromInGameDisconnection();

    // The try-again button: online hides the popup (with the reconnection callback); offline
    // shakes the button, from its rest position again.
    void ManualRetryConnection();

    bool IsWatching() const { return watch_.IsRunning(); }
    bool IsShaking() const { return shake_.IsRunning(); }
    bool IsPopupShown() const { return popupShown_; }
    bool IsCurrentlyOnline() const { return isCurrentlyOnline_; }
    bool IsInGamePopupOpen() const { return isInGamePopupOpen_; }
    // The SDK's record has been taken (at its initialisation, or after 3 s without it).
    bool OPCompleted() const { return opCompleted_; }
    const PlaneModeConfig& Config() const { return config_; }
    void SetConfig(const PlaneModeConfig& config) { config_ = config; }
    // The try-again button's rest position, taken at creation.
    engine::Vector2 TryAgainRestPosition() const { return popupTryAgainButtonAnchoredPos_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool StartBlocked() const;
    void ShowPopup(bool shown);
    void HidePopup(bool withReconnection);
    void Track(const char* eventName) const;
    void TakeRecord();
    void StopShake();
    engine::Sequence TakeRecordLate();
    engine::Sequence Watch();
    engine::Sequence Shake();

    inline static engine::Ref<PlaneModeController> instance_;
    PlaneModeConfig config_;
    bool opCompleted_ = false;
    bool subscribed_ = false;
    bool waitStarted_ = false;
    bool popupShown_ = false;
    bool isCurrentlyOnline_ = true;
    bool isInGamePopupOpen_ = false;
    engine::Vector2 popupTryAgainButtonAnchoredPos_;
    engine::SequenceHandle watch_;
    engine::SequenceHandle shake_;
    std::function<void()> onInGameDisconnection_;
    std::function<void()> onInGameReconnection_;
};

} // namespace Orvane::Distribution
