/*
 * Decides on each main menu entry whether to offer a city building, and handles the player's
 * answer. OnEnterMainMenu refreshes the indicators, then checks the last offered level, the
 * declines in a row and the level interval, and calls TryShowPopup only when all three allow it.
 * TryShowPopup keeps the offer in lastMap_ and shows the screen, whose Build and Skip events come
 * back to OnBuild and OnSkip. Those two change the stored decline count that the next entry reads.
 */
#include "retention/reminder/PopupReminderCityBuildingController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "game/flow/AbTestController.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

#include <limits>

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

namespace {

// Indicators are optional: an unset one is skipped without a log line.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}

int32_t LevelInterval() {
    // With no test controller in the scene, the interval is the default written in the config
    // type.
    if (const auto* hub = AbTesting::AbTestController::Instance()) return hub->PopupReminderCityBuildingConfig().levelInterval;
    return PopupReminderCityBuildingConfig{}.levelInterval;
}

} // namespace

void PopupReminderCityBuildingController::OnCreate() {
    // Both stay off until the first menu entry, when UpdateIndicators asks the map what can be
    // bought.
    SetShown(indicatorHeaven, false);
    SetShown(indicatorHell, false);
}

// A missing screen is reported when an offer needs it: with the feature's flag off, an unwired
// controller stays quiet.
void PopupReminderCityBuildingController::OnFirstFrame() {
    if (auto* screen = popupReminderCityBuildingScreen.Get()) {
        screen->Build.Add(this, &PopupReminderCityBuildingController::OnBuild);
        screen->Skip.Add(this, &PopupReminderCityBuildingController::OnSkip);
    }
}

// Removes exactly the handlers added in OnFirstFrame, so a screen that outlives this controller
// does not call into a destroyed object.
void PopupReminderCityBuildingController::OnDestroySpecific() {
    if (auto* screen = popupReminderCityBuildingScreen.Get()) {
        screen->Build.Remove(this, &PopupReminderCityBuildingController::OnBuild);
        screen->Skip.Remove(this, &PopupReminderCityBuildingController::OnSkip);
    }
    SingletonMB::OnDestroySpecific();
}

// With start 3 and interval 5, level indexes 3, 8 and 13 are due; 9 is at distance 6, which leaves
// 1, so it is not.
bool PopupReminderCityBuildingController::IsDueLevel(int32_t levelIndex, int32_t startLevelIndex, int32_t levelInterval) {
    // In 64 bits: neither the distance nor INT_MIN % -1 may overflow.
    const int64_t distance = int64_t{levelIndex} - startLevelIndex;
    // An interval of 0 means one offer, at the start level only. The test also keeps the division
    // below from dividing by zero.
    if (levelInterval == 0) return distance == 0;
    return distance % levelInterval == 0;
}

void PopupReminderCityBuildingController::UpdateIndicators(MetaUpgrade::MetaUpgradeSystem* map, int32_t levelIndex) {
    // A null map counts as having nothing to buy, which is how OnEnterMainMenu turns both
    // indicators off when the map is not set.
    const bool heaven = map != nullptr && map->HasPurchaseOptions(true);
    const bool hell = map != nullptr && map->HasPurchaseOptions(false);
    SetShown(indicatorHeaven, heaven);
    SetShown(indicatorHell, hell);
    engine::Log::Info("reminder: indicators heaven {}, hell {} at level index {}", heaven ? "on" : "off", hell ? "on" : "off",
                      levelIndex);
}

void PopupReminderCityBuildingController::OnEnterMainMenu(int32_t levelIndex) {
    MetaUpgrade::MetaUpgradeSystem* map = metaUpgradeSystem.Get();
    if (map == nullptr) {
        UpdateIndicators(nullptr, levelIndex);
        engine::Log::Error("{}: metaUpgradeSystem is not set; no offer at level index {}", Describe(), levelIndex);
        return;
    }
    // Done before the checks below, so the indicators stay current on entries that make no offer.
    UpdateIndicators(map, levelIndex);

    const int32_t lastShown = persistenceController_.LastLevelPopupShown();
    // Returning to the menu at the same level does not offer twice. The stored default of -1 lets
    // level index 0 pass when nothing has been offered yet.
    if (lastShown >= levelIndex) {
        engine::Log::Info("reminder: not due at level index {} (last offer at {})", levelIndex, lastShown);
        return;
    }
    const int32_t skips = persistenceController_.ConsecutiveSkips();
    // With skipsUntilNeverShow at 3, declines counted as 0, 1 or 2 still allow an offer, and the
    // third in a row ends them. A press of build before that sets the count back to 0.
    if (skips >= skipsUntilNeverShow) {
        engine::Log::Info("reminder: not due at level index {} ({} declines in a row)", levelIndex, skips);
        return;
    }
    // Read at each entry rather than kept, so the interval in force is the one the test controller
    // gives at that moment.
    const int32_t interval = LevelInterval();
    if (!IsDueLevel(levelIndex, startLevelIndex, interval)) {
        engine::Log::Info("reminder: not due at level index {} (every {} from {})", levelIndex, interval, startLevelIndex);
        return;
    }

    TryShowPopup();
    // Counted as offered even when nothing was affordable.
    persistenceController_.SetLastLevelPopupShown(levelIndex);
    persistenceController_.Save();
}

void PopupReminderCityBuildingController::TryShowPopup() {
    MetaUpgrade::MetaUpgradeSystem* map = metaUpgradeSystem.Get();
    if (map == nullptr) {
        engine::Log::Error("{}: metaUpgradeSystem is not set", Describe());
        return;
    }
    MetaUpgrade::Map* cheapestMap = nullptr;
    int32_t buildingLevel = 0;
    int32_t price = 0;
    // The three variables are results of this call, and cheapestMap starts as null, so it must not
    // be read unless the call returns true. On false, lastMap_ keeps the previous offer.
    if (!map->GetCheapestPurchase(cheapestMap, buildingLevel, price)) {
        engine::Log::Info("reminder: nothing affordable");
        return;
    }
    // Only the side is needed later; a copy outlives any change of the map's lists.
    lastMap_ = CityMapOffer{cheapestMap->isAngel, buildingLevel, price};
    const std::optional<CityMapOffer>& offer = lastMap_;
    // Building level 0 selects the new building title, and 1 or more the upgrade title.
    const bool isUpgrade = offer->buildingLevel > 0;
    engine::Log::Info("reminder: offered {} {} for {}", offer->isAngel ? "angel" : "devil",
                      isUpgrade ? "upgrade" : "new building", offer->price);
    engine::OrvanePlume::HideCrossPromo();
    auto* screen = popupReminderCityBuildingScreen.Get();
    if (screen == nullptr) {
        engine::Log::Error("{}: popupReminderCityBuildingScreen is not set", Describe());
        return;
    }
    // The icon and title are set before the screen appears, so it does not open with those of the
    // previous offer.
    screen->SetType(offer->isAngel, isUpgrade);
    screen->Show();
}

void PopupReminderCityBuildingController::OnBuild() {
    // Closed before the map opens, so the popup does not stay on top of it.
    if (auto* screen = popupReminderCityBuildingScreen.Get()) screen->Hide();
    // The offer's map belongs to the map system: read it only while that system is there.
    MetaUpgrade::MetaUpgradeSystem* map = metaUpgradeSystem.Get();
    if (map != nullptr && lastMap_) {
        engine::Log::Info("reminder: build");
        // Only the side is passed on: nothing is bought here, and the offer's level and price do
        // not reach the map.
        map->Show(lastMap_->isAngel, MetaUpgrade::MetaUpgradeSystem::OpenCause::Reminder);
    } else {
        engine::Log::Warning("{}: build without {}", Describe(), map == nullptr ? "the city map" : "an offer");
    }
    // Reached on both branches: pressing build ends the run of declines even when the map could
    // not be opened.
    persistenceController_.SetConsecutiveSkips(0);
    persistenceController_.Save();
}

void PopupReminderCityBuildingController::OnSkip() {
    if (auto* screen = popupReminderCityBuildingScreen.Get()) screen->Hide();
    const int32_t skips = persistenceController_.ConsecutiveSkips();
    // Held at the largest 32-bit value, because adding 1 to it would overflow. A wrapped negative
    // count would also pass the limit check and bring the offers back.
    const int32_t next = skips < std::numeric_limits<int32_t>::max() ? skips + 1 : skips;
    persistenceController_.SetConsecutiveSkips(next);
    persistenceController_.Save();
    engine::Log::Info("reminder: no thanks (skips {})", next);
}

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building

ENGINE_TYPE(Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController,
            "Orvane.Optimisation.Popup_Reminder_City_Building.PopupReminderCityBuildingController",
            PopupReminderCityBuildingHook, FIELD(startLevelIndex), FIELD(skipsUntilNeverShow),
            FIELD(popupReminderCityBuildingScreen), FIELD(indicatorHeaven), FIELD(indicatorHell),
            FIELD(metaUpgradeSystem));
