// The city map with the live configuration on the shipped scenes: three won levels bring the
// reminder's offer at the menu of level index 3, its build opens the angel map, and buying that
// map out moves to the side's next map under the new-maps screen.

#include "CityRoad.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/wallet/Coin.h"
#include "retention/newmaps/NewMapsScreen.h"
#include "retention/reminder/PopupReminderCityBuildingController.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using CityTests::CityRoad;
using CityTests::RectCentre;
using MetaUpgrade::Building;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;
using Orvane::Optimisation::NewMaps::NewMapsScreen;
using Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingController;
using Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingScreen;

// True when some captured message contains the given part, whatever its level. The match is on a
// substring, so rewording the logged text breaks the tests that look for it.
bool Logged(const engine::LogCapture& log, const std::string& part) {
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.message.find(part) != std::string::npos) return true;
    return false;
}

TEST(CityLive, TheRemindersBuildOpensTheAngelMapAndBuyingItOutMovesToTheNextMap) {
    // The order of these locals matters: the road is destroyed first and shuts the engine down,
    // then its directory is removed, and the capture outlives both.
    engine::LogCapture log;
    CityTests::ScratchDirectory scratch("city_live");
    CityRoad road(scratch.Path(), 3, "remote/city-live.json");

    // The offer at the menu of level index 3, with the map left closed.
    PopupReminderCityBuildingScreen* popup = nullptr;
    // The popup is looked up again after each frame because the reminder may not exist yet.
    // Without a second condition, PlayUntil returns false as soon as the plan of three wins ends
    // with nothing shown.
    ASSERT_TRUE(road.PlayUntil([&] {
        auto* reminder = PopupReminderCityBuildingController::Instance();
        popup = reminder != nullptr ? reminder->popupReminderCityBuildingScreen.Get() : nullptr;
        return popup != nullptr && popup->Owner().IsActiveInHierarchy();
    })) << "the reminder offered nothing";
    // PlayUntil succeeds only once the road is attached, so map and manager are set from here on.
    MetaUpgradeSystem& map = *road.map;
    EXPECT_EQ(road.manager->CurrentLevelIndex(), 3);
    EXPECT_FALSE(map.IsOpen()) << "with the reminder on, the map does not open by itself";
    const auto& offer = PopupReminderCityBuildingController::Instance()->LastOffer();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isAngel);
    EXPECT_EQ(offer->buildingLevel, 0);

    // A devil level bought beforehand, to be reset by the angel side's move.
    Map& hell = map.CurrentDevilMap();
    // The purchase goes straight to UnlockItemID because the map is still closed. Seeing level 1
    // now is what makes the level 0 further down proof of a reset.
    Coin::SetDemonCoin(1000);
    map.UnlockItemID(&hell.buildings[0], hell.buildings[0].PriceAt(0));
    ASSERT_EQ(hell.buildings[0].Level, 1);

    road.Seconds(0.5); // the popup's appearance
    // Tap runs four frames after queueing the touch, so the click has been handled when the popup
    // and the map are checked.
    ASSERT_TRUE(road.Tap(RectCentre(popup->buildButton->Owner())));
    EXPECT_FALSE(popup->Owner().IsActiveInHierarchy());
    ASSERT_TRUE(map.IsOpen());
    EXPECT_TRUE(map.IsAngel());
    EXPECT_TRUE(Logged(log, "(the reminder, slow reveal)")) << "build opens the map through Show";
    road.Seconds(1.5);
    ASSERT_TRUE(map.metaUpgradeUIAngel->IsShown());

    // Everything but the last level, as the buttons would buy it.
    Coin::SetAngelCoin(100000);
    Map& heaven = map.CurrentAngelMap();
    std::vector<Building*> levels;
    // One entry for each level still missing, building by building: a building at level 0 with
    // maxLevel 3 is entered three times.
    for (Building& building : heaven.buildings)
        for (int32_t i = building.Level; i < building.maxLevel; ++i) levels.push_back(&building);
    ASSERT_FALSE(levels.empty());
    // The price is read at each turn because every purchase raises Level: the same building
    // entered three times costs PriceAt(0), then PriceAt(1), then PriceAt(2). The bound leaves the
    // last entry unbought, so the map stays one level short of complete.
    for (size_t i = 0; i + 1 < levels.size(); ++i) map.UnlockItemID(levels[i], levels[i]->PriceAt(levels[i]->Level));
    road.Seconds(1.5);
    ASSERT_FALSE(map.isTransitioningToNewMap);

    // The system holds the screen under a more general type; the cast gives null if another kind
    // of screen is configured.
    auto* screen = dynamic_cast<NewMapsScreen*>(map.newMapsScreen.Get());
    ASSERT_NE(screen, nullptr);
    // Inactive beforehand, so its activation below can only come from the last purchase.
    ASSERT_FALSE(screen->Owner().IsActiveSelf());
    std::vector<engine::ParticleSystem*> confetti;
    ASSERT_NE(heaven.confetti, nullptr);
    // Only direct children are looked at, and those without a particle system are skipped.
    for (size_t i = 0; i < heaven.confetti->ChildCount(); ++i)
        if (auto* system = heaven.confetti->Child(i).GetComponent<engine::ParticleSystem>()) confetti.push_back(system);
    ASSERT_EQ(confetti.size(), 4u);

    // The last level: the blocker at once, the move a second later.
    map.UnlockItemID(levels.back(), levels.back()->PriceAt(levels.back()->Level));
    EXPECT_TRUE(heaven.IsComplete());
    EXPECT_TRUE(screen->Owner().IsActiveSelf());
    EXPECT_TRUE(screen->blocker->IsActiveSelf());
    road.Seconds(0.9);
    EXPECT_FALSE(map.isTransitioningToNewMap);
    std::map<const engine::ParticleSystem*, int> startedAt;
    bool devilCloudsSeen = false;
    bool angelCloudsSeen = false;
    // The move has not begun yet, so the first 30 frames run regardless of the flag; after them
    // the loop lasts as long as the move does. The cap of 480 frames ends a move that hangs, and
    // the check after the loop then fails.
    for (int frame = 0; frame < 60 * 8 && (map.isTransitioningToNewMap || frame < 30); ++frame) {
        road.Frames(1);
        // Only the first frame a system is seen playing is kept, so a later restart does not
        // change the order.
        for (const engine::ParticleSystem* system : confetti)
            if (system->IsPlaying() && !startedAt.count(system)) startedAt[system] = frame;
        // The devil's check is the stricter one: its clouds count as seen even under an inactive
        // parent, while the angel's must be active in the hierarchy and have "show" set.
        if (screen->devilAnimator->Owner().IsActiveSelf()) devilCloudsSeen = true;
        if (screen->angelAnimator->Owner().IsActiveInHierarchy() && screen->angelAnimator->GetBool("show"))
            angelCloudsSeen = true;
    }
    EXPECT_FALSE(map.isTransitioningToNewMap);
    ASSERT_EQ(startedAt.size(), 4u) << "every confetti system played";
    std::vector<const engine::ParticleSystem*> byStart(confetti.begin(), confetti.end());
    // Systems first seen in the same frame keep their child order. The comparison's lookups would
    // insert 0 for a missing system, which the size check above rules out.
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](const auto* a, const auto* b) { return startedAt[a] < startedAt[b]; });
    for (size_t i = 1; i < byStart.size(); ++i)
        EXPECT_LE(byStart[i - 1]->Owner().Position().z, byStart[i]->Owner().Position().z) << "in z order";
    EXPECT_TRUE(angelCloudsSeen);
    EXPECT_FALSE(devilCloudsSeen) << "the devil's clouds stay off";

    // The next map, stored, with both sides starting over.
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey, -1), 1);
    EXPECT_EQ(map.angelMapIndex, 1);
    Map& next = map.CurrentAngelMap();
    EXPECT_NE(&next, &heaven);
    EXPECT_TRUE(next.container->IsActiveSelf());
    EXPECT_FALSE(heaven.container->IsActiveSelf());
    EXPECT_EQ(hell.buildings[0].Level, 0) << "the devil level bought before is reset";
    // Each saved entry pairs a building's ID with its level, in the map's own order. The sizes are
    // asserted first because the loop indexes both lists.
    ASSERT_EQ(MetaUpgradeSave::UpgradeSaveAngel.size(), next.buildings.size());
    for (size_t i = 0; i < next.buildings.size(); ++i)
        EXPECT_EQ(MetaUpgradeSave::UpgradeSaveAngel[i], engine::Vector2Int(next.buildings[i].ID, 0));
    // The devil's entries still carry the IDs of the same map as before: that side loses its
    // levels but stays where it was.
    ASSERT_EQ(MetaUpgradeSave::UpgradeSaveDevil.size(), hell.buildings.size());
    for (size_t i = 0; i < hell.buildings.size(); ++i)
        EXPECT_EQ(MetaUpgradeSave::UpgradeSaveDevil[i], engine::Vector2Int(hell.buildings[i].ID, 0));

    const auto events = road.sdk->CallsOf("TrackCustomEvent");
    std::vector<std::string> unlocks;
    for (const auto& event : events) {
        if (event.arguments.empty() || event.arguments[0] != "unlock_map") continue;
        std::string all;
        // Joining with a bar after each argument lets one comparison fix their number, order and
        // values; an empty argument shows up as two bars in a row.
        for (const std::string& argument : event.arguments) all += argument + "|";
        unlocks.push_back(all);
    }
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0], "unlock_map||1,0,3|is_angel=true|map_index=1|");

    EXPECT_TRUE(map.metaUpgradeUIAngel->IsShown()) << "the new map's buttons";
    EXPECT_FALSE(screen->blocker->IsActiveSelf());
    EXPECT_FALSE(screen->Owner().IsActiveSelf());
    // The capture began before the boot, so this covers the whole play up to here, but not the
    // shutdown, which comes when the road is destroyed.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << engine::Log::Line(entry);
}

} // namespace
