// The shipped wheel and diverge stages and the bonus level data load and hold what the game
// needs of them.

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BonusLevelData.h"
#include "game/level/ItemDiverger.h"
#include "game/level/ItemDivergeTriggerSender.h"
#include "game/level/Stage.h"
#include "game/level/WheelItem.h"
#include "game/level/WheelOfFortune.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

// Each test builds its own engine from these settings before it loads anything, so no spawned
// stage is carried from one test to the next.
engine::EngineSettings ShippedContent() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings;
}

// A missing stage throws, since a reference cannot stand for "not found", and gtest reports the
// exception as a failure that names the stage. An engine must already be running.
engine::Object& SpawnStage(const std::string& name) {
    const engine::Template* stage = engine::Resources::Load<engine::Template>("Stages/" + name);
    if (stage == nullptr) throw engine::ContentError("Stages/" + name + " is missing");
    return engine::Spawn(stage->Root());
}

} // namespace

TEST(WheelStagesContent, TheWheelHasSixSlotsOfKnownKindsAndEverythingItNames) {
    engine::Engine engine(ShippedContent());
    engine::Object& stage = SpawnStage("Wheel");
    EXPECT_EQ(stage.GetComponent<Stage>()->ID, "WH");
    // Inactive objects are included, so a second wheel hidden under a switched-off object would be
    // counted too.
    const auto wheels = stage.GetComponentsInChildren<WheelOfFortune>(engine::Include::Inactive);
    ASSERT_EQ(wheels.size(), 1u);
    const WheelOfFortune& wheel = *wheels[0];
    EXPECT_TRUE(wheel.Owner().CompareTag("Wheel"));
    EXPECT_EQ(wheel.Owner().GetComponents<engine::Collider>().size(), 1u) << "one trigger for the stop and the bar";
    EXPECT_TRUE(wheel.Owner().GetComponent<engine::Collider>()->isTrigger);
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run covers all five
    // references.
    for (const engine::Ref<engine::Object>* part :
         {&wheel.sun, &wheel.rotationPivot, &wheel.unlockPosition, &wheel.bar, &wheel.rewardedImage})
        EXPECT_NE(*part, nullptr);
    EXPECT_NE(wheel.spriteRenderer, nullptr);
    EXPECT_GT(wheel.barFillSpeed, 0.0f);
    const std::set<std::string> known = {"TestItemData", "Store.Scripts.CharacterItemData", "CollectibleItemData",
                                         "PetItemData"};
    ASSERT_EQ(wheel.wheelItems.size(), 6u);
    // A multiset keeps duplicates, so the kinds can be counted below: three TestItemData slots and
    // one of each other kind make up the six.
    std::multiset<std::string> kinds;
    for (const auto& slot : wheel.wheelItems) {
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(known.contains(slot->itemType)) << slot->itemType;
        // A slot with weight 0 would have no share of the wheel and could not win.
        EXPECT_GT(slot->percent, 0.0f);
        EXPECT_NE(slot->sprite, nullptr);
        if (slot->itemType == "TestItemData") {
            EXPECT_GT(slot->badgeAmount, 0);
        }
        kinds.insert(slot->itemType);
    }
    EXPECT_EQ(kinds.count("TestItemData"), 3u);
    for (const char* store : {"Store.Scripts.CharacterItemData", "CollectibleItemData", "PetItemData"})
        EXPECT_EQ(kinds.count(store), 1u) << store;
}

TEST(WheelStagesContent, TheDivergeStageSlidesOneGroupEachWay) {
    engine::Engine engine(ShippedContent());
    engine::Object& stage = SpawnStage("Diverge");
    EXPECT_EQ(stage.GetComponent<Stage>()->ID, "DV");
    EXPECT_EQ(stage.GetComponentsInChildren<CPI::ItemDivergeTriggerSender>().size(), 1u);
    const auto groups = stage.GetComponentsInChildren<CPI::ItemDiverger>();
    ASSERT_EQ(groups.size(), 2u);
    // The product is negative only when the two distances have opposite signs, whichever group
    // comes first. A distance of zero fails as well.
    EXPECT_LT(groups[0]->moveDistance * groups[1]->moveDistance, 0.0f);
    for (const CPI::ItemDiverger* group : groups) {
        EXPECT_GT(group->moveTime, 0.0f);
        EXPECT_GT(group->Owner().ChildCount(), 0u);
    }
}

TEST(WheelStagesContent, EveryBonusLevelEntryNamesKnownStages) {
    engine::Engine engine(ShippedContent());
    const auto* data = engine::Resources::Load<BonusLevelData>("Settings/BonusLevels");
    ASSERT_NE(data, nullptr);
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(data->stageIds.empty());
    const auto table = nlohmann::json::parse(engine::Resources::Load<engine::TextAsset>("StagesInfo")->Text());
    std::set<std::string> ids;
    for (const auto& info : table.at("stageInfos")) ids.insert(info.at("id").get<std::string>());
    for (const std::string& entry : data->stageIds) {
        size_t start = 0;
        // The comparison is <= so that an empty last piece is checked too. "WH," has size 3: after
        // "WH", start is 3 and the piece is "", which fails unless the table has an empty id.
        while (start <= entry.size()) {
            size_t end = entry.find(',', start);
            // The last piece has no comma after it, so it runs to the end of the entry. Start then
            // becomes size + 1 and the loop ends.
            if (end == std::string::npos) end = entry.size();
            std::string id = entry.substr(start, end - start);
            // Spaces are trimmed in front, then behind: " WH " becomes "WH " and then "WH". A
            // piece made of spaces alone becomes empty, because npos erases everything here and
            // npos + 1 is 0 in the next line.
            id.erase(0, id.find_first_not_of(' '));
            id.erase(id.find_last_not_of(' ') + 1);
            // Whatever follows the first underscore is dropped before the lookup, so "WH_2" is
            // looked up as "WH". Without an underscore find returns npos and the id stays whole.
            id = id.substr(0, id.find('_'));
            EXPECT_TRUE(ids.contains(id)) << entry << ": " << id;
            start = end + 1;
        }
    }
}
