#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Object;
}

namespace Orvane::Distribution {

// The offline blocker's own tuning (the services SDK may deliver its own copy).
struct PlaneModeConfig {
    bool PlaneModeEnabled = true;
    int AllowedGames = 1;          // games played before an offline start is blocked
    bool InGamePopupEnabled = true;
    float CheckConnectionInterval = 3;
    float AutoReconnectInterval = 1;
};

// Keeps a player who has already played from starting a level offline. So far the start gate
// and the registration of the in-run watch; the watch itself (pause on a lost connection) and
// the try-again shake come with the blocker's own work. Survives scene changes.
class PlaneModeController : public engine::Component {
public:
    // The full-screen offline popup; content names it "_PopUpBlocker" (a leading underscore
    // before a capital is reserved in C++).
    engine::Ref<engine::Object> popUpBlocker;

    static PlaneModeController* Instance() { return instance_.Get(); }

    // Calls onStart when the run may begin: at once without a controller; with one, unless the
    // blocker is on, the player has played at least AllowedGames games and the device is
    // offline (then the popup shows, "offline_mode_popup" is tracked and the start is dropped).
    static void TryStartGame(std::function<void()> onStart);
    // The run's connection watch: remembers the callbacks (replacing earlier ones) when the
    // watch applies. Nothing without a controller.
    static void RegisterToInGameDisconnection(std::function<void()> onDisconnected,
                                              std::function<void()> onReconnected);
    // Ends the watch: hides the popup (tracked) and drops the callbacks.
    static void UnregisterFromInGameDisconnection();

    bool IsWatching() const { return watching_; }
    bool IsPopupShown() const { return popupShown_; }
    const PlaneModeConfig& Config() const { return config_; }
    void SetConfig(const PlaneModeConfig& config) { config_ = config; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool StartBlocked() const;
    void ShowPopup(bool shown);
    void Track(const char* eventName) const;

    inline static engine::Ref<PlaneModeController> instance_;
    PlaneModeConfig config_;
    bool watching_ = false;
    bool popupShown_ = false;
    std::function<void()> onDisconnected_;
    std::function<void()> onReconnected_;
};

} // namespace Orvane::Distribution
