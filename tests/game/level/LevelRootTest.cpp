/*
 * Builds levels from short stage lists such as "LS, 4" and checks how a level reacts to events: a
 * player leaving the first spline, the start of the finish, and an item used in the store. The
 * second half spawns the shipped start gate and checks what touching a wall does and what a forced
 * choice leaves out. The events and the chosen-side flags are static, so they outlive a level;
 * tests set the flags to a known value and listeners have to unsubscribe.
 */
#include "LevelBuildRig.h"
#include "../ContentRig.h"

#include "engine/content/Spawn.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/audio/AudioPlays.h"
#include "engine/core/Time.h"
#include "game/items/CollectibleObject.h"
#include "game/flow/AbTestController.h"
#include "game/level/FinishController.h"
#include "game/liveops/ChangePickupsInLevelsController.h"
#include "game/store/PetItemData.h"
#include "game/store/StorePanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace LevelTests;
using ::testing::ElementsAre;

namespace {

// Every side choice raised while it lives.
struct TriggerLog {
    // The handler keeps a pointer to this object, so a log must stay where it was created and must
    // not be copied.
    TriggerLog() {
        token = WallTriggerEventSender::Triggered.Add([this](bool good) { raised.push_back(good); });
    }
    // Triggered is static and outlives the log; without the removal a later choice would write
    // into a destroyed vector.
    ~TriggerLog() { WallTriggerEventSender::Triggered.Remove(token); }
    std::vector<bool> raised;
    engine::EventToken token;
};

// Items that are already destroyed can still be found under the stage within the same frame, so
// they are filtered out. The names keep the order of the stage's children, which the tests rely
// on.
std::vector<std::string> LiveItemNames(const engine::Object& stage) {
    std::vector<std::string> names;
    for (CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>())
        if (!item->IsDestroyed()) names.push_back(item->Owner().Name());
    return names;
}

} // namespace

TEST(LevelRoot, AGateLevelLeftWithoutAChoiceGetsTheAngelSide) {
    LevelBuildRig rig;
    PlayerController& player = rig.AddPlayer();
    LevelManager& level = rig.Build("LS, 4");
    level.SetPlayer(&player);
    rig.Step();
    EXPECT_TRUE(level.haveStartGate);

    TriggerLog log;
    // Set to the other side first, so the true checked below must come from the forced choice.
    GoodnessController::isAngel = false;
    // Raised by hand in place of a run along the first spline. No wall was touched, so the level
    // forces the angel side, and that choice sets the goal on the level and on the player's
    // goodness controller.
    player.firstSplineFinished.Raise();
    EXPECT_THAT(log.raised, ElementsAre(true));
    EXPECT_TRUE(WallTriggerEventSender::selected);
    EXPECT_TRUE(level.isGoalActive);
    EXPECT_TRUE(level.isAngel);
    EXPECT_TRUE(player.goodnessController->haveGoal);
    EXPECT_TRUE(player.goodnessController->isGoalAngel);
    EXPECT_TRUE(GoodnessController::isAngel);

    // Once chosen, leaving another first spline forces nothing more.
    player.firstSplineFinished.Raise();
    EXPECT_EQ(log.raised.size(), 1u);
}

TEST(LevelRoot, OtherFirstStagesNeverForceASide) {
    LevelBuildRig rig;
    PlayerController& player = rig.AddPlayer();
    // The same two stages in the other order: the gate stage counts as a start gate in first place
    // only.
    LevelManager& level = rig.Build("4, LS");
    level.SetPlayer(&player);
    rig.Step();
    TriggerLog log;
    player.firstSplineFinished.Raise();
    EXPECT_FALSE(level.haveStartGate);
    EXPECT_TRUE(log.raised.empty());
    EXPECT_FALSE(level.isGoalActive);
}

TEST(LevelRoot, FinishRoadFollowsTheSignOfThePoints) {
    LevelBuildRig rig;
    PlayerController& player = rig.AddPlayer();
    LevelManager& level = rig.Build("4");
    level.SetPlayer(&player);
    rig.Step();
    const FinishController& finish = *level.FinishController();
    struct Case {
        int32_t points;
        bool angel;
    };
    // One level and one player serve all four cases, so each raise must replace the road set by
    // the one before. Zero points count as the devil side; the angel road needs at least 1.
    for (const Case& c : {Case{0, false}, Case{-7, false}, Case{1, true}, Case{40, true}}) {
        PlayerController::OnFinishStarted.Raise(c.points);
        const SingleFinish& expected = c.angel ? *finish.finishAngel : *finish.finishDevil;
        EXPECT_EQ(player.FinishSplineComputer(), expected.walkRoad.Get()) << c.points;
        EXPECT_EQ(player.playerFinishController->Finish(), &finish) << c.points;
    }
}

TEST(LevelRoot, TheStoreHandlerTakesOnlyPickupSets) {
    LevelBuildRig rig;
    LevelManager& level = rig.Build("4");
    rig.Step();
    // The first child of the level is its one stage, which holds the placed items.
    engine::Object& stage = level.Owner().Child(0);
    ASSERT_EQ(level.CurrentCollectibleSet(), nullptr);

    // The event carries any store item, so the level has to check the type itself: a pet leaves
    // the set empty and the track untouched.
    PetItemData* pet = engine::Resources::Load<PetItemData>("Store/Pet");
    StorePanel::OnUseItem.Raise(pet);
    EXPECT_EQ(level.CurrentCollectibleSet(), nullptr);
    EXPECT_THAT(LiveItemNames(stage), ElementsAre("Angel", "Devil", "Gate", "Big"));

    auto* set = engine::Resources::Load<CollectibleItemData>("Store/Pickups");
    StorePanel::OnUseItem.Raise(set);
    EXPECT_EQ(level.CurrentCollectibleSet(), set);
    // Angel and Devil are replaced by one good and one bad pickup of the set. The new items are
    // added at the end, so Gate and Big, which stay, move to the front.
    const std::vector<std::string> names = LiveItemNames(stage);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Gate");
    EXPECT_EQ(names[1], "Big");
    // The set offers two pickups for each side, so either name is correct.
    EXPECT_THAT(names[2], ::testing::AnyOf("Good1", "Good2"));
    EXPECT_THAT(names[3], ::testing::AnyOf("Bad1", "Bad2"));
}

TEST(LevelRoot, WithPickupsPerLevelTheLevelsSetAppliesAndTheStoreNoLongerReachesTheTrack) {
    LevelBuildRig rig;
    auto& hub = engine::Object::Create("AbTest").AddComponent<AbTesting::AbTestController>();
    // The switch and the pickups object are in place before the level is built, so the level finds
    // them when it starts.
    hub.generalConfig.changePickupsInLevels = true;
    using Orvane::Optimisation::ChangePickupsInLevels::ChangePickupsInLevelsController;
    auto& pickups = engine::Object::Create("Pickups").AddComponent<ChangePickupsInLevelsController>();
    pickups.collectibles.push_back(Load<CollectibleItemData>("Store/Pickups"));

    LevelManager& level = rig.Build("4");
    engine::Object& stage = level.Owner().Child(0);
    EXPECT_THAT(LiveItemNames(stage), ElementsAre("Angel", "Devil", "Gate", "Big")) << "no store at the build";
    rig.Step();
    // The set arrives during the first frame, not in the build, as the unchanged names just above
    // show.
    EXPECT_EQ(level.CurrentCollectibleSet(), pickups.collectibles.front().Get());
    // Pointers are kept, not names: placing the same set again could give equal names, but the
    // objects would be new ones.
    const std::vector<CollectibleObject*> placed = stage.GetComponentsInChildren<CollectibleObject>();
    EXPECT_EQ(LiveItemNames(stage).size(), 4u);
    EXPECT_THAT(LiveItemNames(stage)[2], ::testing::AnyOf("Good1", "Good2"));

    StorePanel::OnUseItem.Raise(pickups.collectibles.front().Get());
    EXPECT_EQ(stage.GetComponentsInChildren<CollectibleObject>(), placed) << "the store's choice changes nothing";
}

// The real start gate and audio manager from the game's content.
class StartGate : public ::testing::Test, protected GameTests::ContentRig {
protected:
    StartGate() {
        gate = &engine::Spawn(engine::Resources::Load<engine::Template>("Stages/StartGate")->Root());
        // With the flag already true, finding it false after the first frame proves that the walls
        // cleared it.
        WallTriggerEventSender::selected = true; // as left by the previous level
        Step();
        // Cleared after the first frame, so that a test sees just the sounds of its own actions.
        engine::AudioPlays::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60);
    }
    WallTriggerEventSender& Wall(const char* name) {
        // Nothing is checked for null here, so this may be called only while the "Gate" child
        // exists. A choice by touch removes that child at the end of the frame; the root that the
        // fixture holds stays.
        return *gate->FindChild("Gate")->FindChild(name)->GetComponent<WallTriggerEventSender>();
    }
    engine::Object* gate = nullptr;
};

TEST_F(StartGate, RunningThroughTheAngelWallChoosesOnceTracksSoundsAndRemovesTheGate) {
    EXPECT_FALSE(WallTriggerEventSender::selected) << "the walls re-arm the choice";
    TriggerLog log;
    // A body running along the road into the angel wall.
    engine::Object& runner = engine::Object::Create("Runner");
    runner.SetPosition({-1.5f, 1, 4});
    runner.AddComponent<engine::BoxCollider>();
    // A kinematic body is moved by the test and not by forces, so it keeps to its line through the
    // wall.
    runner.AddComponent<engine::RigidBody>().isKinematic = true;
    // The runner covers at most 60 * 0.25 = 15 units, from z = 4 to z = 19. The limit turns a gate
    // that does not react into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && gate->FindChild("Gate") != nullptr; ++i) {
        runner.Translate({0, 0, 0.25f}, engine::Space::World);
        Step();
    }
    EXPECT_EQ(gate->FindChild("Gate"), nullptr) << "the gate is gone";
    EXPECT_THAT(log.raised, ElementsAre(true));
    EXPECT_TRUE(WallTriggerEventSender::selected);
    EXPECT_THAT(Tracked(), ElementsAre("AngelSelected"));
    EXPECT_THAT(Sounds(), ElementsAre("StartGateAngel"));
}

TEST_F(StartGate, ASecondContactTracksAndSoundsButDoesNotChooseAgain) {
    TriggerLog log;
    engine::Collider& body = engine::Object::Create("Body").AddComponent<engine::BoxCollider>();
    // The handler is called directly, twice within a frame, as if a body touched both walls at
    // once. The first wall decides the side; the second still reports its analytics event and
    // sound.
    Wall("DevilWall").OnTriggerEnter(body);
    Wall("AngelWall").OnTriggerEnter(body); // still there until the end of the frame
    EXPECT_THAT(log.raised, ElementsAre(false));
    EXPECT_THAT(Tracked(), ElementsAre("DevilSelected", "AngelSelected"));
    EXPECT_THAT(Sounds(), ElementsAre("StartGateDevil", "StartGateAngel"));
}

TEST_F(StartGate, AForcedChoiceRaisesWithoutAnalyticsSoundOrDestruction) {
    TriggerLog log;
    WallTriggerEventSender::ForceTrigger(true);
    // Destruction waits for the end of the frame, so without this step the last check would pass
    // even if the gate had been marked for removal.
    Step();
    EXPECT_THAT(log.raised, ElementsAre(true));
    EXPECT_TRUE(WallTriggerEventSender::selected);
    EXPECT_TRUE(Tracked().empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_NE(gate->FindChild("Gate"), nullptr);
}

TEST_F(StartGate, TheNextLevelsWallsReArmTheChoice) {
    TriggerLog log;
    int targets = 0;
    // Subscribed after the fixture's gate has started, so only the walls of the next gate are
    // counted.
    const engine::EventToken token = WallTriggerEventSender::TargetSelected.Add([&targets] { ++targets; });
    engine::Collider& body = engine::Object::Create("Body").AddComponent<engine::BoxCollider>();
    Wall("AngelWall").OnTriggerEnter(body);
    Step();
    engine::Object& next = engine::Spawn(engine::Resources::Load<engine::Template>("Stages/StartGate")->Root());
    Step();
    EXPECT_EQ(targets, 2) << "each wall of the new gate";
    EXPECT_FALSE(WallTriggerEventSender::selected);
    next.FindChild("Gate")->FindChild("DevilWall")->GetComponent<WallTriggerEventSender>()->OnTriggerEnter(body);
    // The second entry shows that the new gate accepts a choice although one was made at the old
    // gate.
    EXPECT_THAT(log.raised, ElementsAre(true, false));
    // The event is static and the handler refers to a local variable, so it must be removed before
    // the test returns.
    WallTriggerEventSender::TargetSelected.Remove(token);
}
