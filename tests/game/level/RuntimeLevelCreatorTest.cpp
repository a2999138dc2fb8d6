/*
 * Has RuntimeLevelCreator build levels from comma-separated stage ids and checks the resulting
 * object tree, positions and log. An entry is parsed into an id and a book number, the id is
 * looked up in the stage table, and the stage is joined to the end of the track so far before the
 * finish closes it. LevelBuildRig supplies the creator, the log and, on request, a store whose
 * selected pickup set replaces placeholders in the stages.
 */
#include "LevelBuildRig.h"

#include "engine/core/Log.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/level/BonusLevelController.h"
#include "game/level/FinishController.h"
#include "game/level/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LevelTests;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

// Compares with a tolerance, since turning a stage to fit the previous one brings in rounding.
// `what` names the spot when a check fails.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-3f))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Keeps the order of the children, which for a built level is the order along the track.
std::vector<std::string> ChildNames(const engine::Object& object) {
    std::vector<std::string> names;
    for (size_t i = 0; i < object.ChildCount(); ++i) names.push_back(object.Child(i).Name());
    return names;
}

// The Book items of a stage still standing, by name.
std::vector<std::string> LiveItems(const engine::Object& stage) {
    std::vector<std::string> names;
    for (CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>()) {
        // A replaced item is still found in the tree until the frame ends, so destroyed ones have
        // to be left out by hand.
        if (!item->IsDestroyed()) names.push_back(item->Owner().Name());
    }
    return names;
}

} // namespace

TEST(StageTable, RepeatedIdsKeepTheFirstNameAndLogOncePerRepetition) {
    LevelBuildRig rig;
    // The table's errors are expected in the log right after the rig is built, so it is read here
    // without clearing it first.
    const LogCapture& log = *rig.log;
    std::string name;
    ASSERT_TRUE(rig.creator->StageIdTable().TryGetValue("Dup", name));
    EXPECT_EQ(name, "Straight");
    EXPECT_EQ(rig.creator->StageIdTable().Count(), 6);
    size_t duplicates = 0;
    for (const auto& entry : log.Entries())
        duplicates += entry.level == LogLevel::Error && entry.message == "Duplicated stage id: Dup";
    // Two messages mean that the id stands three times in the table: the first use counts and each
    // repetition is logged.
    EXPECT_EQ(duplicates, 2u);
}

TEST(StageEntries, IdAndBookOrderNumber) {
    struct Case {
        const char* entry;
        const char* id;
        int32_t book;
    };
    // The entry is trimmed and split at the underscore, and the number after it is the book order.
    // A number that is missing, not numeric or too large for 32 bits gives 0 and leaves the id
    // intact. In "8_2_3" the second underscore ends the number, so the result is 2.
    for (const Case& c : {Case{"4", "4", 0}, Case{" 7_1 ", "7", 1}, Case{"9_x", "9", 0}, Case{"12_-3", "12", -3},
                          Case{"5_99999999999", "5", 0}, Case{"6_", "6", 0}, Case{"8_2_3", "8", 2}}) {
        const RuntimeLevelCreator::StageEntry parsed = RuntimeLevelCreator::ParseEntry(c.entry);
        EXPECT_EQ(parsed.id, c.id) << c.entry;
        EXPECT_EQ(parsed.bookOrder, c.book) << c.entry;
    }
}

TEST(LevelBuild, ChainsStagesTurnsThemAndClosesWithTheFinish) {
    LevelBuildRig rig;
    // The untidy spacing and the suffixes are deliberate: the entries must still resolve to ids 4,
    // 7 and 9, which are Straight, Turn and Ramp.
    LevelManager& level = rig.Build(" 4, 7_1 ,9_x ", 12);
    engine::Object& root = level.Owner();

    EXPECT_EQ(root.Name(), "Level 12");
    EXPECT_EQ(level.levelID, 12);
    EXPECT_EQ(root.Parent(), &rig.creator->Owner());
    EXPECT_EQ(rig.creator->levelController.Get(), &level);
    EXPECT_THAT(ChildNames(root), ElementsAre("Straight", "Turn", "Ramp", "Finish"));

    // The first stage starts at the origin as placed; the turn continues it straight on; the
    // ramp is turned a quarter to the right to continue the turn's end.
    ExpectNear(root.Child(0).Position(), {0, 0, 0}, "first stage");
    ExpectNear(root.Child(1).Position(), {0, 0, 10}, "turn start");
    ExpectNear(root.Child(1).Forward(), {0, 0, 1}, "turn keeps its direction");
    ExpectNear(root.Child(2).Position(), {5, 0, 15}, "ramp start");
    ExpectNear(root.Child(2).Forward(), {1, 0, 0}, "ramp turned");

    ASSERT_EQ(level.splineList.size(), 3u);
    EXPECT_EQ(level.splineList[0].Get(), root.Child(0).GetComponent<engine::Spline>());
    EXPECT_EQ(level.splineList[2].Get(), root.Child(2).GetComponent<engine::Spline>());
    // The straight runs 10 along z, the turn leads from there to (5, 0, 15) and leaves towards +x,
    // and the ramp adds 8 in that direction: 5 + 8 = 13.
    ExpectNear(level.splineList[2]->EndPoint(), {13, 0, 15}, "track end");

    // The finish: 2 units past the end, facing along the end direction.
    ASSERT_NE(level.FinishController(), nullptr);
    const engine::Object& finish = level.FinishController()->Owner();
    ExpectNear(finish.Position(), {15, 0, 15}, "finish");
    ExpectNear(finish.Forward(), {1, 0, 0}, "finish direction");
}

TEST(LevelBuild, FirstStageStartsAtTheSampleLastChildAndSplinelessChildrenAreNotWalked) {
    LevelBuildRig rig("Levels/SampleWithRoad");
    LevelManager& level = rig.Build("4,9");
    engine::Object& root = level.Owner();
    // The children of the sample level come first and the new stages are added behind them, so the
    // first built stage has index 2.
    EXPECT_THAT(ChildNames(root), ElementsAre("Decor", "Intro", "Straight", "Ramp", "Finish"));
    // The intro faces +x; the first stage starts at its end but keeps its own direction.
    ExpectNear(root.Child(2).Position(), {4, 0, -6}, "first stage at the intro's end");
    ExpectNear(root.Child(2).Forward(), {0, 0, 1}, "first stage not turned");
    // Decor has no spline and is left out rather than entered as an empty handle.
    ASSERT_EQ(level.splineList.size(), 3u);
    EXPECT_EQ(level.splineList[0]->Owner().Name(), "Intro");
    EXPECT_EQ(level.splineList[1]->Owner().Name(), "Straight");
}

TEST(LevelBuild, UnknownIdsAndMissingResourcesAreLoggedAndLeftOut) {
    LevelBuildRig rig;
    LogCapture& log = *rig.log;
    // Building the rig already logged the errors about duplicate ids. Without clearing them the
    // count of two errors below would not hold.
    log.Clear();
    // Two different failures: "Nope" is not in the table at all, while "Lost" is in it but names a
    // resource that does not load.
    LevelManager& level = rig.Build("4,Nope,Lost,9");
    EXPECT_THAT(ChildNames(level.Owner()), ElementsAre("Straight", "Ramp", "Finish"));
    EXPECT_EQ(level.splineList.size(), 2u);
    ExpectNear(level.Owner().Child(1).Position(), {0, 0, 10}, "the track closes over the gap");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown stage id: \"Nope\" is not in StagesInfo; the stage is left out"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Missing stage resource: \"Stages/NoSuchStage\" (stage id \"Lost\"); the stage is left out"));
}

TEST(LevelBuild, WithoutASelectedPickupSetTheStagesKeepTheirPlaceholders) {
    LevelBuildRig rig;
    // The first half depends on there being no store at all, which is checked here because the
    // instance is shared.
    ASSERT_EQ(StoreManager::instance, nullptr);
    LevelManager& level = rig.Build("4");
    EXPECT_THAT(LiveItems(level.Owner().Child(0)), ElementsAre("Angel", "Devil", "Gate", "Big"));

    // A store whose pickup page has nothing selected answers null: the same.
    StoreManager& store = rig.AddStore();
    store.storePageInfos.front().storePage->SelectedItemId = "";
    LevelManager& second = rig.Build("4");
    EXPECT_THAT(LiveItems(second.Owner().Child(0)), ElementsAre("Angel", "Devil", "Gate", "Big"));
}

TEST(LevelBuild, TheSelectedSetReplacesOnlyBookPlaceholders) {
    LevelBuildRig rig;
    rig.AddStore();
    ASSERT_NE(StoreManager::instance->GetSelectedItem<CollectibleItemData>(), nullptr);
    LevelManager& level = rig.Build("4");
    engine::Object& stage = level.Owner().Child(0);

    std::vector<CollectibleObject*> live;
    for (CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>())
        if (!item->IsDestroyed()) live.push_back(item);
    ASSERT_EQ(live.size(), 4u);
    // The two untouched items now come first, because the copies are added behind them as later
    // children of the stage.
    EXPECT_EQ(live[0]->Owner().Name(), "Gate");
    EXPECT_EQ(live[1]->Owner().Name(), "Big");
    // The copies carry the placeholders' points and combo flag, the drawn index and place.
    CollectibleObject* angel = live[2];
    CollectibleObject* devil = live[3];
    // The prefab is drawn at random from two per side, so either name is right. The swapID checked
    // below has to agree with the one drawn, so that a later swap finds its counterpart.
    EXPECT_THAT(angel->Owner().Name(), ::testing::AnyOf("Good1", "Good2"));
    EXPECT_THAT(devil->Owner().Name(), ::testing::AnyOf("Bad1", "Bad2"));
    EXPECT_EQ(angel->charityPoint, 3);
    EXPECT_TRUE(angel->canCombo);
    EXPECT_EQ(devil->charityPoint, -2);
    EXPECT_FALSE(devil->canCombo);
    EXPECT_EQ(angel->Owner().GetComponent<Game::CollectableSwapper>()->swapID, angel->Owner().Name() == "Good1" ? 0 : 1);
    EXPECT_EQ(devil->Owner().GetComponent<Game::CollectableSwapper>()->swapID, devil->Owner().Name() == "Bad1" ? 0 : 1);
    ExpectNear(angel->Owner().Position(), {-1, 0, 2}, "angel pickup in the placeholder's place");
    EXPECT_EQ(angel->Owner().Parent(), &stage);

    rig.Step(); // the placeholders go at the end of the frame
    // Counts without filtering out destroyed items: after the step the two placeholders must
    // really be gone, leaving two originals and two copies.
    EXPECT_EQ(stage.GetComponentsInChildren<CollectibleObject>().size(), 4u);
}

TEST(LevelBuild, BonusLevelStandsAwayWithItsSplines) {
    LevelBuildRig rig;
    BonusLevelController* bonus = rig.creator->CreateBonusLevel("4, 7");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->Owner().Name(), "Bonus Level");
    EXPECT_EQ(bonus->Owner().Parent(), &rig.creator->Owner());
    ExpectNear(bonus->Owner().Position(), {-500, 0, -600}, "bonus level");
    ASSERT_EQ(bonus->splineComputers.size(), 2u);
    // The same straight and turn as in a normal level end at (5, 0, 15). Moved by the bonus
    // level's place, that is -500 + 5 = -495 and -600 + 15 = -585.
    ExpectNear(bonus->splineComputers[1]->EndPoint(), {-495, 0, -585}, "bonus track end");
}

TEST(LevelBuild, StagesOfALevelAreFoundByIdBeforeTheirBookNumber) {
    LevelBuildRig rig;
    Game::LevelData data;
    data.stageIDs = "4, 7_1 ,9_x";
    // One match is enough: the level has no stage 12, but 7 is found although its entry there
    // reads 7_1.
    EXPECT_TRUE(rig.creator->IsThereStagesInLevel(data, "12, 7"));
    EXPECT_TRUE(rig.creator->IsThereStagesInLevel(data, " 9 "));
    // Here 1 occurs in the level just as a book number, which does not count. The entry 7_1 is not
    // split on the query side, so it does not equal the id 7.
    EXPECT_FALSE(rig.creator->IsThereStagesInLevel(data, "1,7_1"));
}
