#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <optional>

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

// The cheapest purchase the city map can sell now: its side, the building's level index (0 for a
// new building) and the price in that side's coins.
struct CityMapOffer {
    bool isAngel = true;
    int32_t buildingLevel = 0;
    int32_t price = 0;
};

// What the reminder asks of the city-building map: whether a side has something affordable,
// the cheapest affordable purchase over both sides, and opening a side.
class ReminderCityMap : public engine::Component {
public:
    virtual bool HasPurchaseOptions(bool isAngel) = 0;
    // Empty when nothing on either side is affordable.
    virtual std::optional<CityMapOffer> GetCheapestPurchase() = 0;
    virtual void Show(bool isAngel) = 0;
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building
