#pragma once

#include "engine/core/Ref.h"
#include "foundation/kit/SingletonMB.h"
#include "game/liveops/PopupReminderCityBuildingHook.h"
#include "retention/reminder/PopupReminderCityBuildingPersistenceController.h"

#include <cstdint>
#include <optional>

namespace engine {
class Object;
}
namespace MetaUpgrade {
class MetaUpgradeSystem;
}

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

class PopupReminderCityBuildingScreen;

// The cheapest purchase the city map sold when the popup offered it: its side, the building's
// level index (0 for a new building) and the price in that side's coins.
struct CityMapOffer {
    bool isAngel = true;
    int32_t buildingLevel = 0;
    int32_t price = 0;
};

// Every few levels, on the main menu, offers the cheapest affordable building of the city map
// and opens the map on its side. Declined often enough in a row, it never offers again. The
// two menu indicators show on every entry which side has something affordable.
class PopupReminderCityBuildingController
    : public Orvane::Kit::SingletonMB<PopupReminderCityBuildingController, PopupReminderCityBuildingHook> {
public:
    void OnEnterMainMenu(int32_t levelIndex) override;
    void TryShowPopup();
    void OnBuild();
    void OnSkip();

    // Whether an entry at levelIndex offers, by the start and the interval alone.
    static bool IsDueLevel(int32_t levelIndex, int32_t startLevelIndex, int32_t levelInterval);

    const std::optional<CityMapOffer>& LastOffer() const { return lastMap_; }

    void OnCreate() override;
    void OnFirstFrame() override;

    // Content fields, set in the scene.
    int32_t startLevelIndex = 3;
    int32_t skipsUntilNeverShow = 3;
    engine::Ref<PopupReminderCityBuildingScreen> popupReminderCityBuildingScreen;
    engine::Ref<engine::Object> indicatorHeaven;
    engine::Ref<engine::Object> indicatorHell;
    engine::Ref<MetaUpgrade::MetaUpgradeSystem> metaUpgradeSystem;

protected:
    void OnDestroySpecific() override;

private:
    void UpdateIndicators(MetaUpgrade::MetaUpgradeSystem* map, int32_t levelIndex);

    PopupReminderCityBuildingPersistenceController persistenceController_;
    // The side of the last offer, for the build button.
    std::optional<CityMapOffer> lastMap_;
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building
