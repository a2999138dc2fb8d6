/*
 * Plays the finish area as shipped, and small objects built in code, through the content rig's
 * engine. Side choice, chest, gate, chart slots, state blends, fever area and portals are driven
 * by raising events or calling methods directly, with frames stepped where a component needs its
 * start or time to move. Several events are static and reach every living listener, so tests that
 * loop over both sides destroy one finish and step a frame before spawning the next. The remaining
 * checks hold the shipped content to what the gameplay code needs, such as triggers, labels and
 * fountains.
 */
#include "../ContentRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Label.h"
#include "foundation/utilities/CurveAnimator.h"
#include "game/level/DoorParent.h"
#include "game/level/FeverTrigger.h"
#include "game/level/FinishController.h"
#include "game/level/FinishDanceAnimController.h"
#include "game/level/FinishPoint.h"
#include "game/level/FinishPortalTrigger.h"
#include "game/level/IdleController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerCollect.h"

#include <cmath>
#include <cstddef>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

constexpr double kFrame = 0.05;

class FinishArea : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            rig.engine->Step(kFrame);
    }

    // The shipped finish, past its first frame.
    FinishController& Shipped() {
        // The loaded template is shared content, and a copy of its root is spawned for each call.
        // A missing asset throws with its name instead of failing later on a null pointer.
        const engine::Template* finish = engine::Resources::Load<engine::Template>("Levels/Finish");
        if (finish == nullptr) throw engine::ContentError("Levels/Finish is missing");
        FinishController& area = *engine::Spawn(finish->Root()).GetComponent<FinishController>();
        Step();
        return area;
    }

    GameTests::ContentRig rig;
};

TEST_F(FinishArea, TheFirstSideChoiceShowsItsVariantAndLaterOnesChangeNothing) {
    for (const bool angel : {true, false}) {
        FinishController& area = Shipped();
        engine::Object& chosen = *(angel ? area.newFinishAngel : area.newFinishDevil);
        engine::Object& other = *(angel ? area.newFinishDevil : area.newFinishAngel);
        // Both variants have to start hidden, or the check after the event would prove nothing.
        EXPECT_FALSE(chosen.IsActiveSelf());
        WallTriggerEventSender::Triggered.Raise(angel);
        EXPECT_TRUE(chosen.IsActiveSelf());
        // The opposite side is raised second, so a finish that answered every event would now show
        // the other variant and fail.
        WallTriggerEventSender::Triggered.Raise(!angel);
        EXPECT_FALSE(other.IsActiveSelf()) << angel;
        EXPECT_EQ(area.AbState(), ABTestState::Control);
        area.Owner().Destroy();
        // Destroy is carried out in the stepped frame. Without it the old finish would still hear
        // the next pass's event.
        Step();
    }
}

TEST_F(FinishArea, PlayChestSoundsOnceAnnouncesTheSideAndOpensThatChest) {
    for (const bool angel : {true, false}) {
        FinishController& area = Shipped();
        std::vector<bool> opened;
        // The handler refers to a list that lives for one pass only, so the finish it was added
        // for is destroyed before the pass ends.
        FinishController::chestOpened.Add(area, [&](bool side) { opened.push_back(side); });
        const std::vector<std::string> before = GameTests::ContentRig::Sounds();
        area.PlayChest(angel);
        std::vector<std::string> played = GameTests::ContentRig::Sounds();
        // The sound list grows over the whole test, so the entries from before the call are cut
        // off the front. Two entries before and three after leave one, which has to be the
        // chest's.
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(before.size()));
        EXPECT_THAT(played, ElementsAre("ChestOpened"));
        EXPECT_THAT(opened, ElementsAre(angel));
        // Opening a chest means enabling its component, so the side that was not chosen has to
        // remain disabled.
        EXPECT_EQ(area.finishAngel->chest->IsEnabled(), angel);
        EXPECT_EQ(area.finishDevil->chest->IsEnabled(), !angel);
        area.Owner().Destroy();
        Step();
    }
}

TEST_F(FinishArea, TheNewFinishAnnouncesTheChestWithoutItsAnimation) {
    FinishController& area = Shipped();
    // With this flag set, listeners still get their one announcement, but the chest component
    // stays off.
    area.newFinish = true;
    int opened = 0;
    FinishController::chestOpened.Add(area, [&](bool) { ++opened; });
    area.PlayChest(true);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(area.finishAngel->chest->IsEnabled());
}

TEST_F(FinishArea, OpenGateStartsBothHalvesOfTheStandingFirstDoor) {
    FinishController& area = Shipped();
    DoorParent& door = *area.firstDoor;
    EXPECT_TRUE(door.Owner().IsActiveInHierarchy());
    ToolsPellar::CurveAnimator& left = *door.left;
    ToolsPellar::CurveAnimator& right = *door.right;
    const float leftX = left.Owner().Position().x;
    const float rightX = right.Owner().Position().x;
    // Half a second with the gate closed. The comparison below is exact because nothing may have
    // moved the door at all.
    Step(10);
    EXPECT_FALSE(left.isEnabled);
    EXPECT_EQ(left.Owner().Position().x, leftX);
    area.OpenGate();
    EXPECT_TRUE(area.IsGateOpened());
    // 1.5 s, enough for each half to slide more than one unit outwards, left towards -x and right
    // towards +x.
    Step(30);
    EXPECT_LT(left.Owner().Position().x, leftX - 1);
    EXPECT_GT(right.Owner().Position().x, rightX + 1);
    ASSERT_EQ(door.confetti.size(), 1u);
    // The door has its confetti object, but opening the gate through the finish does not show it.
    EXPECT_FALSE(door.confetti[0]->IsActiveSelf());
}

// --- chart slots -------------------------------------------------------------------------------

FinishPoint& MakeSlot(int32_t multiplier, bool upEnabled = true) {
    engine::Object& object = engine::Object::Create("x" + std::to_string(multiplier));
    object.SetPosition({0, -0.5f, 10});
    auto& collector = object.AddComponent<GoldCollector>();
    collector.multiplier = multiplier;
    auto& point = object.AddComponent<FinishPoint>();
    point.goldCollector = collector;
    point.isUpEnabled = upEnabled;
    return point;
}

TEST_F(FinishArea, OnlySlotsAboveTwentyRiseAndNeverBeyondTheirRange) {
    struct Case {
        int32_t multiplier;
        bool upEnabled;
        bool rises;
    };
    // 20 and 21 sit on either side of the limit, and 25 appears twice to show that switching the
    // rise off overrides the multiplier.
    for (const Case& c : {Case{1, true, false}, Case{20, true, false}, Case{21, true, true},
                          Case{25, true, true}, Case{100, true, true}, Case{25, false, false}}) {
        std::set<float> rises;
        for (int32_t seed = 1; seed <= 8; ++seed) {
            // Seeding before each slot makes its draw repeatable, and eight different seeds give
            // eight chances for a different height.
            engine::Random::Seed(seed);
            FinishPoint& slot = MakeSlot(c.multiplier, c.upEnabled);
            Step();
            const float y = slot.Owner().Position().y;
            EXPECT_FLOAT_EQ(y - -0.5f, slot.Rise()) << c.multiplier;
            EXPECT_GE(slot.Rise(), 0) << c.multiplier;
            // The tolerance covers float rounding when the slot is drawn close to its full range.
            EXPECT_LE(slot.Rise(), slot.upRange + 1e-4f) << c.multiplier;
            rises.insert(slot.Rise());
            slot.Owner().Destroy();
        }
        // A set keeps distinct values only. At least four different heights from eight seeds show
        // that the rise is drawn and not fixed; a slot that must not rise leaves the single value
        // 0.
        if (c.rises)
            EXPECT_GE(rises.size(), 4u) << c.multiplier;
        else
            EXPECT_THAT(rises, ElementsAre(0.0f)) << c.multiplier;
    }
}

TEST_F(FinishArea, TheShippedChartRaisesOnlyTheSlotBehindTheBackstop) {
    // A fixed seed keeps the heights the same from run to run, so the check for a rise above zero
    // cannot fail only now and then.
    engine::Random::Seed(3);
    FinishController& area = Shipped();
    int risen = 0;
    for (const FinishPoint* point : area.Owner().GetComponentsInChildren<FinishPoint>()) {
        if (point->Multiplier() <= 20) {
            EXPECT_EQ(point->Rise(), 0) << point->Owner().Name();
            continue;
        }
        ++risen;
        EXPECT_GT(point->Rise(), 0) << point->Owner().Name();
        // Past the end of both fly roads: no glide comes down on it.
        const engine::Collider& collider = *point->Owner().GetComponent<engine::Collider>();
        // The near edge of the slot's collider is compared with the end of each side's road, as a
        // raised slot within reach of a glide would stand in its way.
        for (const SingleFinish* side : {area.finishAngel.Get(), area.finishDevil.Get()})
            EXPECT_GT(collider.GetBounds().Min().z, side->flyRoad->EndPoint().z);
    }
    // Without this the test would also pass on a chart that has no slot above 20.
    EXPECT_GE(risen, 1);
}

TEST_F(FinishArea, AnEnabledSlotsColliderTakesItsFiltersCurrentMesh) {
    FinishController& area = Shipped();
    FinishPoint& slot = *area.Owner().FindChild("Chart")->FindChild("x2")->GetComponent<FinishPoint>();
    auto& filter = *slot.Owner().GetComponent<engine::MeshFilter>();
    auto& collider = *slot.Owner().GetComponent<engine::MeshCollider>();
    EXPECT_EQ(collider.GetMesh().get(), filter.SharedMesh());
    // A single triangle unlike the shipped mesh, so the pointer comparison shows which of the two
    // the collider holds.
    engine::Mesh flat;
    flat.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    flat.triangles = {0, 2, 1};
    flat.RecalculateBounds();
    filter.SetSharedMesh(&flat);
    // The collider takes the mesh when the slot is enabled, so changing the filter alone is not
    // enough and the slot is switched off and on.
    slot.Owner().SetActive(false);
    slot.Owner().SetActive(true);
    EXPECT_EQ(collider.GetMesh().get(), &flat);
    // Filter and collider now refer to a mesh that is local to this test. The slot is destroyed at
    // once, while that mesh still exists, because the fixture's engine outlives the test body.
    slot.Owner().DestroyImmediate();
}

// --- state behaviours --------------------------------------------------------------------------

TEST_F(FinishArea, EachEntryIntoTheDanceOrIdleStateDrawsAWholeBlend) {
    // Both parameters start at -1, outside either range of draws, so a state whose behaviour did
    // not run would put -1 into the sets below and fail them.
    const std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::Parse(
        R"({"name": "Character",
            "parameters": [{"name": "FinishBlend", "type": "float", "default": -1},
                           {"name": "IdleBlend", "type": "float", "default": -1}],
            "states": [{"name": "Idle", "loop": true, "behaviours": ["IdleController"]},
                       {"name": "Dance", "loop": true, "behaviours": ["FinishDanceAnimController"]}]})",
        "character.json");
    engine::Random::Seed(5);
    engine::Object& object = engine::Object::Create("Model");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller.get());
    EXPECT_EQ(FinishDanceAnimController::IdleBlend(), engine::Animator::StringToHash("FinishBlend"));
    EXPECT_EQ(IdleController::IdleBlend(), engine::Animator::StringToHash("IdleBlend"));
    std::set<float> dances;
    std::set<float> idles;
    // Alternating the two states makes each Play a new entry, and the step lets the behaviour run
    // before its parameter is read. With 120 entries, nine evenly drawn values would leave one out
    // in fewer than one run in 100,000, and the fixed seed makes the outcome repeatable.
    for (int entry = 0; entry < 120; ++entry) {
        animator.Play("Dance");
        Step();
        dances.insert(animator.GetFloat("FinishBlend"));
        animator.Play("Idle");
        Step();
        idles.insert(animator.GetFloat("IdleBlend"));
    }
    // A set is sorted and holds each value once, so this demands every whole number from 0 to 8
    // and nothing between or beyond; the idle blend runs from 0 to 3 in the same way.
    EXPECT_THAT(dances, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(idles, ElementsAre(0, 1, 2, 3));
}

// --- fever area and portal ---------------------------------------------------------------------

engine::Collider& MakeCharacter(bool goalAngel, const char* tag = "Player") {
    engine::Object& object = engine::Object::Create("Character");
    object.SetTag(tag);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    auto& meter = object.AddComponent<GoodnessController>();
    meter.haveGoal = true;
    meter.isGoalAngel = goalAngel;
    object.AddComponent<PlayerCollect>().goodnessController = meter;
    return collider;
}

TEST_F(FinishArea, TheFeverTriggerShowsTheGoalSidesArea) {
    for (const bool angel : {true, false}) {
        engine::Object& object = engine::Object::Create("FeverTrigger");
        auto& trigger = object.AddComponent<FeverTrigger>();
        engine::Object& angelArea = engine::Object::Create("AngelArea", &object);
        engine::Object& demonArea = engine::Object::Create("DemonArea", &object);
        angelArea.SetActive(false);
        demonArea.SetActive(false);
        trigger.angelArea = angelArea;
        trigger.demonArea = demonArea;
        Step();
        // An object with the wrong tag comes first and has to change nothing, although it carries
        // the same components and goal as the player.
        trigger.OnTriggerEnter(MakeCharacter(angel, "Untagged"));
        EXPECT_FALSE(angelArea.IsActiveSelf() || demonArea.IsActiveSelf());
        trigger.OnTriggerEnter(MakeCharacter(angel));
        EXPECT_EQ(angelArea.IsActiveSelf(), angel);
        EXPECT_EQ(demonArea.IsActiveSelf(), !angel);
    }
}

TEST_F(FinishArea, EveryWalkRoadHasAPortalThatStartsWhenThePlayerPasses) {
    FinishController& area = Shipped();
    for (const SingleFinish* side : {area.finishAngel.Get(), area.finishDevil.Get()}) {
        FinishPortalTrigger* portal = side->Owner().GetComponentInChildren<FinishPortalTrigger>();
        ASSERT_NE(portal, nullptr);
        engine::Animator* animator = portal->PortalAnimator();
        ASSERT_NE(animator, nullptr);
        // The portal's animator is shipped disabled and is enabled by the player's entry, so its
        // animation does not play before anyone arrives.
        EXPECT_FALSE(animator->IsEnabled());
        portal->OnTriggerEnter(MakeCharacter(true, "Untagged"));
        EXPECT_FALSE(animator->IsEnabled());
        portal->OnTriggerEnter(MakeCharacter(true));
        EXPECT_TRUE(animator->IsEnabled());
    }
}

TEST_F(FinishArea, EveryWalkRoadHasThreeMoneyGatesOneAJackpotWithTwoFountains) {
    FinishController& area = Shipped();
    for (const SingleFinish* side : {area.finishAngel.Get(), area.finishDevil.Get()}) {
        std::vector<GoldCollector*> gates = side->Owner().GetComponentsInChildren<GoldCollector>();
        // Asserted rather than expected, because the later checks describe these three gates and
        // mean little with another number.
        ASSERT_EQ(gates.size(), 3u);
        int jackpots = 0;
        for (const GoldCollector* gate : gates) {
            const engine::Collider* collider = gate->Owner().GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger);
            ASSERT_NE(gate->multiplyText, nullptr);
            // The label has to agree with the multiplier that is paid out: a gate with multiplier
            // 5 reads x5.
            EXPECT_EQ(gate->multiplyText->Text(), "x" + std::to_string(gate->multiplier));
            EXPECT_NE(gate->particleSystemPrefab, nullptr);
            // Only the jackpot gate needs fountains, so the other two skip the rest.
            if (!gate->isJackpot) continue;
            ++jackpots;
            ASSERT_NE(gate->badgeFountain, nullptr);
            ASSERT_NE(gate->badgeFountainRight, nullptr);
            // The fountain is shipped hidden; one already active would run before the gate is
            // reached.
            EXPECT_FALSE(gate->badgeFountain->IsActiveSelf());
        }
        EXPECT_EQ(jackpots, 1);
    }
    ASSERT_NE(area.finishBiggestRenderer, nullptr);
    // Measured in world space, so the scale of the parent objects counts towards the length of
    // more than 200.
    EXPECT_GT(area.finishBiggestRenderer->WorldBounds().Size().z, 200);
}

} // namespace
