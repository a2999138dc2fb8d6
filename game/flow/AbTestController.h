#pragma once

#include "engine/core/Event.h"
#include "foundation/kit/SingletonMB.h"
#include "game/flow/ConfigRecords.h"

namespace AbTesting {

// The remote-configuration hub. Lives in the first scene and survives every scene change. Once
// the services SDK has finished its initialisation it fills its nine records from the remote
// configuration (each delivered record replaces the built-in one whole; an undelivered one
// keeps its defaults) and raises Finish, on which start-up loading moves to the game scene.
// Features read what they need through Instance() at the moment of use.
class AbTestController : public Orvane::Kit::SingletonMB<AbTestController> {
public:
    // Raised once the records are filled.
    engine::Event<> Finish;

    GeneralConfig generalConfig;
    Orvane::Optimization::PickupEvents::PickupEventsConfig pickupEventsConfig;
    Orvane::Optimisation::VideoRewardFinishPanel::VideoRewardConfig videoRewardConfig;
    Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingConfig popupReminderCityBuildingConfig;
    Orvane::Optimisation::Match3::MatchConfig matchConfig;
    Orvane::Optimisation::Pitstop::PitstopConfig pitstopConfig;
    Orvane::Optimisation::PlaneModeBlocker::PlaneModeBlockerConfig planeModeBlockerConfig;
    ::ChestroomConfig chestroomConfig;
    ::StickerCollectionsConfig stickerCollectionsConfig;

    void OnCreate() override;
    void OnFirstFrame() override;

    // --- feature flags (from generalConfig) ---
    bool Leaderboard() const { return generalConfig.leaderboard; }
    bool ChangePickupsInLevels() const { return generalConfig.changePickupsInLevels; }
    bool Magnet() const { return generalConfig.magnet; }
    bool ClawMachine() const { return generalConfig.clawMachine; }
    bool PlaneModeBlocker() const { return generalConfig.planeModeBlocker; }
    bool AmbientSfx() const { return generalConfig.ambientSfx; }
    bool Storyline() const { return generalConfig.storyline; }
    bool PickupEvents() const { return generalConfig.pickupEvents; }
    bool NewMaps() const { return generalConfig.newMaps; }
    bool ReminderPopupCityBuilding() const { return generalConfig.reminderPopupCityBuilding; }
    bool Match3() const { return generalConfig.match; }

    // --- tuning records ---
    const ::Orvane::Optimization::PickupEvents::PickupEventsConfig& PickupEventsConfig() const {
        return pickupEventsConfig;
    }
    const ::Orvane::Optimisation::VideoRewardFinishPanel::VideoRewardConfig& VideoRewardConfig() const {
        return videoRewardConfig;
    }
    const ::Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingConfig&
    PopupReminderCityBuildingConfig() const {
        return popupReminderCityBuildingConfig;
    }
    const ::Orvane::Optimisation::Match3::MatchConfig& MatchConfig() const { return matchConfig; }
    const ::Orvane::Optimisation::Pitstop::PitstopConfig& PitstopConfig() const { return pitstopConfig; }
    const ::Orvane::Optimisation::PlaneModeBlocker::PlaneModeBlockerConfig& PlaneModeBlockerConfig() const {
        return planeModeBlockerConfig;
    }
    const ::ChestroomConfig& ChestroomConfig() const { return chestroomConfig; }
    const ::StickerCollectionsConfig& StickerCollectionsConfig() const { return stickerCollectionsConfig; }

    // Whether the records have been filled from the SDK (Finish has been raised).
    bool IsFilled() const { return filled_; }

protected:
    void OnDestroySpecific() override;

private:
    void OnSdkInitialized();

    bool subscribed_ = false;
    bool filled_ = false;
};

} // namespace AbTesting
