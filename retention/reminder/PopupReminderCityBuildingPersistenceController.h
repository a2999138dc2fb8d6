#pragma once

#include "foundation/kit/AbstractPersistenceController.h"

#include <cstdint>
#include <string>

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

// The reminder's stored progress: the last level index it offered at, and the declines in a row.
class PopupReminderCityBuildingPersistenceController : public Orvane::Kit::AbstractPersistenceController {
public:
    std::string KeyPrefix() const override { return "Orvane_ReminderPopupCityBuilding"; }

    int32_t LastLevelPopupShown() const { return GetInt("LastLevelPopupShown", -1); }
    void SetLastLevelPopupShown(int32_t levelIndex) { SetInt("LastLevelPopupShown", levelIndex); }
    int32_t ConsecutiveSkips() const { return GetInt("ConsecutiveSkips", 0); }
    void SetConsecutiveSkips(int32_t skips) { SetInt("ConsecutiveSkips", skips); }
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building
