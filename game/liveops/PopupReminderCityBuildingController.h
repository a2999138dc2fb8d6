#pragma once

#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <vector>

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

// The city-building reminder's controller. So far only the menu hook, which remembers the
// zero-based level numbers it was given.
class PopupReminderCityBuildingController : public Orvane::Kit::SingletonMB<PopupReminderCityBuildingController> {
public:
    void OnEnterMainMenu(int32_t levelIndex);
    const std::vector<int32_t>& MenuEnterLevels() const { return menuEnterLevels_; }

private:
    std::vector<int32_t> menuEnterLevels_;
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building
