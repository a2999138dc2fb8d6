#include "game/offline/PlaneModeController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/Reachability.h"

#include <string>
#include <utility>

namespace Orvane::Distribution {

void PlaneModeController::OnCreate() {
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        engine::Log::Error("Two Plane Mode Controllers Present In Scene");
        Owner().Destroy();
        return;
    }
    instance_ = engine::Ref<PlaneModeController>(this);
    Owner().KeepAcrossLoads();
    if (auto remote = engine::OrvanePlume::GetItem<PlaneModeConfig>()) config_ = *remote;
    ShowPopup(false);
}

void PlaneModeController::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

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
    if (engine::OrvanePlume::GamesPlayed() < config.AllowedGames) return;
    controller->watching_ = true;
    controller->onDisconnected_ = std::move(onDisconnected);
    controller->onReconnected_ = std::move(onReconnected);
}

void PlaneModeController::UnregisterFromInGameDisconnection() {
    PlaneModeController* controller = Instance();
    if (controller == nullptr || !controller->config_.InGamePopupEnabled) return;
    // Tracked even when the popup never opened during the run.
    controller->Track("offline_mode_ingame_popup_off");
    controller->ShowPopup(false);
    controller->watching_ = false;
    controller->onDisconnected_ = nullptr;
    controller->onReconnected_ = nullptr;
}

bool PlaneModeController::StartBlocked() const {
    return config_.PlaneModeEnabled && engine::OrvanePlume::GamesPlayed() >= config_.AllowedGames &&
           !engine::Reachability::IsOnline();
}

void PlaneModeController::ShowPopup(bool shown) {
    popupShown_ = shown;
    if (engine::Object* popup = popUpBlocker.Get()) popup->SetActive(shown);
}

void PlaneModeController::Track(const char* eventName) const {
    const engine::EventProperties properties{{"Game_count", std::to_string(engine::OrvanePlume::GamesPlayed())}};
    engine::OrvanePlume::TrackCustomEvent(eventName, properties, "custom", engine::AnalyticsProviders{1, 0, 2});
}

} // namespace Orvane::Distribution

ENGINE_RECORD(Orvane::Distribution::PlaneModeConfig, "Orvane.Distribution.PlaneModeConfig", FIELD(PlaneModeEnabled),
              FIELD(AllowedGames), FIELD(InGamePopupEnabled), FIELD(CheckConnectionInterval),
              FIELD(AutoReconnectInterval));
ENGINE_TYPE(Orvane::Distribution::PlaneModeController, "Orvane.Distribution.PlaneModeController", engine::Component,
            ::engine::detail::FieldSpec{"_PopUpBlocker", &Self::popUpBlocker});
