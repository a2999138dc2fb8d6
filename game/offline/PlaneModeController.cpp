/*
 * Holds back offline play once a set number of games has been played. One instance survives scene
 * loads and takes its settings from OrvanePlume, or falls back to defaults when no record is
 * there. TryStartGame checks the connection before a game and either runs the callback or opens
 * the popup. Registering for a run starts a polling sequence that opens and closes the same popup
 * and tells the caller through two callbacks. Both paths read the config held at that moment, so
 * they can act on defaults until the record is taken.
 */
#include "game/offline/PlaneModeController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace Orvane::Distribution {

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Button>& button) {
    engine::Button* target = button.Get();
    return target != nullptr ? target->Owner().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

void PlaneModeController::OnCreate() {
    // A second controller destroys itself and leaves before subscribing or hooking the button, so
    // the first stays the one in use.
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        engine::Log::Error("Two Plane Mode Controllers Present In Scene");
        Owner().Destroy();
        return;
    }
    instance_ = engine::Ref<PlaneModeController>(this);
    Owner().KeepAcrossLoads();
    engine::OrvanePlume::SubscribeOnInitializationFinished(this, &PlaneModeController::TakeRecord);
    subscribed_ = true;
    if (engine::Button* tryAgain = _popupTryAgainButton.Get()) {
        tryAgain->onClick.Add(this, &PlaneModeController::ManualRetryConnection);
        // The resting place is read before any shake has moved the button, because StopShake later
        // puts it back to this value.
        if (const engine::RectTransform* rect = RectOf(_popupTryAgainButton))
            popupTryAgainButtonAnchoredPos_ = rect->AnchoredPosition();
    }
    ShowPopup(false);
}

void PlaneModeController::OnEnable() {
    // Sequences start once the component is live, which is right after its creation.
    if (instance_.Get() != this || waitStarted_) return;
    // Set once and not cleared on disable, so enabling the component again does not start a second
    // wait.
    waitStarted_ = true;
    StartSequence(TakeRecordLate());
}

void PlaneModeController::OnDestroy() {
    if (subscribed_) engine::OrvanePlume::UnsubscribeOnInitializationFinished(this, &PlaneModeController::TakeRecord);
    subscribed_ = false;
    // The destruction of a duplicate must not clear the reference to the controller in use.
    if (instance_.Get() == this) instance_ = nullptr;
}

// A slow SDK does not hold the blocker on its built-in defaults for ever.
engine::Sequence PlaneModeController::TakeRecordLate() {
    co_await engine::WaitUnscaledSeconds(TakeRecordTimeoutSeconds);
    if (!opCompleted_) TakeRecord();
}

// Runs from the SDK's event or from the timeout, whichever comes first. It then unsubscribes, so
// an SDK that finishes after the timeout does not change the config in the middle of play.
void PlaneModeController::TakeRecord() {
    if (Instance() == nullptr) return;
    opCompleted_ = true;
    if (auto remote = engine::OrvanePlume::GetItem<PlaneModeConfig>()) config_ = *remote;
    else config_ = PlaneModeConfig{};
    if (subscribed_) engine::OrvanePlume::UnsubscribeOnInitializationFinished(this, &PlaneModeController::TakeRecord);
    subscribed_ = false;
}

// With no controller the game starts unchecked. When the start is blocked, onStart is not kept: a
// successful retry closes the popup, and the start has to be requested again.
void PlaneModeController::TryStartGame(std::function<void()> onStart) {
    PlaneModeController* controller = Instance();
    if (controller != nullptr && controller->StartBlocked()) {
        controller->Track("offline_mode_popup");
        controller->ShowPopup(true);
        return;
    }
    if (onStart) onStart();
}

void PlaneModeController::RegisterToInGameDisconnection(std::function<void()> onDisconnected,
                                                         std::function<void()> onReconnected) {
    PlaneModeController* controller = Instance();
    if (controller == nullptr) return;
    const PlaneModeConfig& config = controller->config_;
    if (!config.PlaneModeEnabled || !config.InGamePopupEnabled) return;
    // With AllowedGames at 3, a player with 0, 1 or 2 games played is not watched; from 3 on the
    // connection is polled.
    if (engine::OrvanePlume::GamesPlayed() < config.AllowedGames) return;
    // A watch already running is kept, so registering again just replaces the callbacks.
    if (!controller->watch_.IsRunning()) controller->watch_ = controller->StartSequence(controller->Watch());
    controller->onInGameDisconnection_ = std::move(onDisconnected);
    controller->onInGameReconnection_ = std::move(onReconnected);
}

void PlaneModeController::UnregisterFromInGameDisconnection() {
    PlaneModeController* controller = Instance();
    if (controller == nullptr || !controller->config_.InGamePopupEnabled) return;
    // Tracked even when the popup never opened during the run. An open popup paused the game:
    // its reconnection callback puts time back to normal for the menu.
    controller->HidePopup(controller->isInGamePopupOpen_);
    controller->watch_.Stop();
    // The callbacks are cleared after HidePopup, which may still have to call the reconnection
    // one.
    controller->onInGameDisconnection_ = nullptr;
    controller->onInGameReconnection_ = nullptr;
}

// Two checks in a row must find the connection gone before the popup opens. With a check interval
// of 5 s, online at 0 and offline at 5, it opens at 10 if still offline; a drop that ends before
// then has no effect. The waits use unscaled time, so polling goes on while the game is paused.
engine::Sequence PlaneModeController::Watch() {
    while (true) {
        const bool wasOnline = isCurrentlyOnline_;
        isCurrentlyOnline_ = engine::Reachability::IsOnline();
        if (wasOnline) {
            // A loss seen now is acted on at the next check.
            co_await engine::WaitUnscaledSeconds(config_.CheckConnectionInterval);
        } else if (isCurrentlyOnline_) {
            if (isInGamePopupOpen_) HidePopup(true);
            co_await engine::WaitUnscaledSeconds(config_.CheckConnectionInterval);
        } else {
            if (!isInGamePopupOpen_) {
                Track("offline_mode_ingame_popup_on");
                isInGamePopupOpen_ = true;
                ShowPopup(true);
                if (onInGameDisconnection_) onInGameDisconnection_();
            }
            // While offline the loop turns at the reconnect interval, and isInGamePopupOpen_ keeps
            // later turns from repeating the event and the callback.
            co_await engine::WaitUnscaledSeconds(config_.AutoReconnectInterval);
        }
    }
}

void PlaneModeController::ManualRetryConnection() {
    // The result goes into the field Watch compares against, so after a successful retry its next
    // check counts as already online and does not close the popup a second time.
    isCurrentlyOnline_ = engine::Reachability::IsOnline();
    if (isCurrentlyOnline_) {
        HidePopup(true);
        return;
    }
    // The button must be back at rest first, because Shake takes its current position as the
    // centre; a press in mid-swing would otherwise shift that centre.
    StopShake();
    shake_ = StartSequence(Shake());
}

void PlaneModeController::StopShake() {
    shake_.Stop();
    // Also after a finished shake, whose last offset stays until now.
    if (engine::RectTransform* rect = RectOf(_popupTryAgainButton))
        rect->SetAnchoredPosition(popupTryAgainButtonAnchoredPos_);
}

engine::Sequence PlaneModeController::Shake() {
    const engine::RectTransform* startRect = RectOf(_popupTryAgainButton);
    if (startRect == nullptr) co_return;
    const engine::Vector2 rest = startRect->AnchoredPosition();
    const double start = engine::Time::UnscaledTimeAsDouble();
    while (true) {
        const float t = static_cast<float>(engine::Time::UnscaledTimeAsDouble() - start);
        // Looked up again each frame, since the button may go away during the wait.
        engine::RectTransform* rect = RectOf(_popupTryAgainButton);
        if (t >= ShakeDuration || rect == nullptr) co_return;
        const float swing = ShakeAmplitude * std::cos(t * 2.0f * std::numbers::pi_v<float> / ShakePeriod);
        // The swing fades linearly to nothing: at t = 0 the offset is the full ShakeAmplitude, and
        // halfway through ShakeDuration it is half of the cosine's value at that moment.
        const float offset = swing + (0.0f - swing) * (t / ShakeDuration);
        rect->SetAnchoredPosition(engine::Vector2(rest.x + offset, rest.y));
        co_await engine::WaitNextFrame();
    }
}

// Connectivity is asked last, so it is not queried while the mode is off or allowed games remain.
bool PlaneModeController::StartBlocked() const {
    return config_.PlaneModeEnabled && engine::OrvanePlume::GamesPlayed() >= config_.AllowedGames &&
           !engine::Reachability::IsOnline();
}

void PlaneModeController::ShowPopup(bool shown) {
    popupShown_ = shown;
    if (engine::Object* popup = popUpBlocker.Get()) popup->SetActive(shown);
}

void PlaneModeController::HidePopup(bool withReconnection) {
    Track("offline_mode_ingame_popup_off");
    // The flag is cleared before the callback runs, so code called from it already finds the popup
    // closed.
    isInGamePopupOpen_ = false;
    ShowPopup(false);
    if (withReconnection && onInGameReconnection_) onInGameReconnection_();
}

void PlaneModeController::Track(const char* eventName) const {
    const engine::EventProperties properties{{"Game_count", std::to_string(engine::OrvanePlume::GamesPlayed())}};
    engine::OrvanePlume::TrackCustomEvent(eventName, properties, "custom", engine::AnalyticsProviders{1, 0, 2});
}

} // namespace Orvane::Distribution

ENGINE_RECORD(Orvane::Distribution::PlaneModeConfig, "Orvane.Distribution.PlaneModeConfig", FIELD(PlaneModeEnabled),
              FIELD(AllowedGames), FIELD(InGamePopupEnabled), FIELD(CheckConnectionInterval),
              FIELD(AutoReconnectInterval));
// The blocker's content name differs from its member name, so the pair is spelled out here;
// renaming the string would break the link to existing content.
ENGINE_TYPE(Orvane::Distribution::PlaneModeController, "Orvane.Distribution.PlaneModeController", engine::Component,
            ::engine::detail::FieldSpec{"_PopUpBlocker", &Self::popUpBlocker}, FIELD(_popupTryAgainButton));
