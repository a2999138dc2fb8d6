/*
 * Keeps a history of main-menu entries: each call appends its level number, repeats included, so
 * the list's length is also the number of entries.
 */
#include "game/liveops/PopupReminderCityBuildingController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

void PopupReminderCityBuildingController::OnEnterMainMenu(int32_t levelIndex) {
    menuEnterLevels_.push_back(levelIndex);
}

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building

ENGINE_TYPE(Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController,
            "Orvane.Optimisation.Popup_Reminder_City_Building.PopupReminderCityBuildingController", engine::Component);
