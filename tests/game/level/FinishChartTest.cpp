/*
 * Checks the shipped finish by spawning its template into a rig, then casting rays at its chart,
 * calling its parts directly or playing whole glides. Glide drives a full run: it adds a wing,
 * starts the finish, steps to the landing and on to the report, and returns a Landing whose
 * numbers the tests compare. The old finish player is checked apart, on a LevelRig with its own
 * fixtures. In each test the rig is made first, because loading, spawning and stepping need its
 * engine.
 */
#include "../player/FinishRig.h"
#include "LevelControllerRig.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

using FinishTests::FinishRig;
using engine::Vector3;

namespace {

// The finish walk's speed: the settings' forward speed, the template's speed multiplier 1.
constexpr float kForwardSpeed = 7.25f;
// The character's wing durations: the top tier's and the tier below it.
constexpr float kTopWing = 10;
constexpr float kLowerWing = 6;

// Needs a live rig. The reference points into the spawned object, which the engine holds, so it
// must not be used after the rig is gone. A missing template throws, which ends the test with the
// path in the message.
FinishController& SpawnFinish() {
    const engine::Template* finish = engine::Resources::Load<engine::Template>("Levels/Finish");
    if (finish == nullptr) throw engine::ContentError("Levels/Finish is missing");
    return *engine::Spawn(finish->Root()).GetComponent<FinishController>();
}

// The defaults double as the result of a glide that never landed. Multiplier 0 also marks a
// landing without a point, since real slots have at least 1.
struct Landing {
    double percent = 0;
    int32_t multiplier = 0;
    int chests = 0;
    bool won = false;
};

// A glide on the shipped finish with a five-feather-a-side wing of `duration`, the screen held
// from the start to the landing (or never).
Landing Glide(bool angel, float duration, bool hold) {
    FinishRig rig;
    int chests = 0;
    FinishController::chestOpened.Add(*rig.finish, [&](bool) { ++chests; });
    rig.AddWing(angel, 5, 5, duration);
    FinishController& area = SpawnFinish();
    rig.Step();
    rig.StartFinish(area, angel ? 50 : -50, kForwardSpeed);
    Landing landing;
    // ADD_FAILURE records the failure and lets the function return a value; the ASSERT macros only
    // work in functions that return void.
    if (!rig.StepUntil([&] { return rig.finish->IsLand(); }, hold)) {
        ADD_FAILURE() << "no landing";
        return landing;
    }
    landing.percent = rig.finish->LandPercent();
    if (const FinishPoint* point = rig.finish->LandedPoint()) landing.multiplier = point->Multiplier();
    if (!rig.StepUntil([&] { return !rig.reports.empty(); })) ADD_FAILURE() << "no report";
    // Read after the report, not at the landing, so a chest that opens between the two is still
    // counted.
    landing.chests = chests;
    // Compares the whole list, so it holds only for exactly one report that is true; {false} or
    // {true, true} both give won = false.
    landing.won = rig.reports == std::vector<bool>{true};
    return landing;
}

} // namespace

TEST(FinishChart, EverySlotIsASolidChartPointWithAMultiplier) {
    FinishRig rig;
    FinishController& area = SpawnFinish();
    const int ground = engine::Layers::NameToLayer("FinishGround");
    const std::vector<FinishPoint*> points = area.Owner().GetComponentsInChildren<FinishPoint>();
    ASSERT_GE(points.size(), 4u);
    for (const FinishPoint* point : points) {
        const engine::Object& slot = point->Owner();
        // The ray casts of the next test see only this layer, so a slot on another one would look
        // like a hole in the chart.
        EXPECT_EQ(slot.Layer(), ground) << slot.Name();
        const auto* collider = slot.GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << slot.Name();
        EXPECT_FALSE(collider->isTrigger) << slot.Name();
        ASSERT_NE(point->goldCollector, nullptr) << slot.Name();
        EXPECT_GE(point->Multiplier(), 1) << slot.Name();
        EXPECT_NE(point->particleSystem, nullptr) << slot.Name();
    }
}

// Under each fly road: chart from its level stretch on, the top slot from 0.9 on, and a wall on
// the chart's layer before 0.99.
TEST(FinishChart, TheChestSlotLiesFromNineTenthsOfEachFlyRoadAndTheBackstopBeforeItsEnd) {
    FinishRig rig;
    FinishController& area = SpawnFinish();
    rig.Step();
    const engine::LayerMask mask = engine::LayerMask::FromNames({"FinishGround"});
    // The chest slot's multiplier: the highest the glides reach (the slot behind the backstop
    // is out of their reach).
    const engine::Object* chestSlot = area.Owner().FindChild("Chart")->FindChild("Chest");
    ASSERT_NE(chestSlot, nullptr);
    const int32_t top = chestSlot->GetComponent<FinishPoint>()->Multiplier();
    for (const SingleFinish* side : {area.finishAngel.Get(), area.finishDevil.Get()}) {
        ASSERT_NE(side, nullptr);
        const engine::Spline& fly = *side->flyRoad;
        const engine::Spline& walk = *side->walkRoad;
        EXPECT_EQ(fly.StartPoint(), walk.EndPoint());
        ASSERT_NE(side->chest, nullptr);
        EXPECT_FALSE(side->chest->IsEnabled());
        // Returns 0 when the ray hits nothing within 100 units, -1 when it hits a collider without
        // a FinishPoint, and otherwise the slot's multiplier. The check for more than 0 below
        // therefore rejects both holes and bare ground.
        auto slotBelow = [&](double percent) {
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(fly.EvaluatePosition(percent), Vector3::Down(), hit, 100, mask)) return 0;
            const FinishPoint* point = hit.collider->Owner().GetComponent<FinishPoint>();
            return point != nullptr ? point->Multiplier() : -1;
        };
        // Counts in whole hundredths so the bounds stay exact: 15 to 89 sample 0.15 to 0.89, and
        // the next loop takes 0.90 to 0.95.
        for (int hundredths = 15; hundredths < 90; ++hundredths) {
            EXPECT_GT(slotBelow(hundredths / 100.0), 0) << hundredths;
            EXPECT_LT(slotBelow(hundredths / 100.0), top) << hundredths;
        }
        for (int hundredths = 90; hundredths < 96; ++hundredths) EXPECT_EQ(slotBelow(hundredths / 100.0), top) << hundredths;
        // Glide height: well above the landing distance over the chart.
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(fly.EvaluatePosition(0.5), Vector3::Down(), hit, 100, mask));
        EXPECT_GT(hit.distance, 2 * rig.finish->landDistance);
        const Vector3 from = fly.EvaluatePosition(0.9);
        ASSERT_TRUE(engine::Physics::Raycast(from, fly.EndDirection(), hit, 100, mask));
        // The ray starts at 0.9, and 0.09 of the length further is 0.99; the 1 keeps a unit to
        // spare. On a road 200 long the wall must be met within 0.09 * 200 - 1 = 17 units.
        EXPECT_LT(Vector3::Distance(from, hit.point), 0.09 * fly.Length() - 1);
    }
}

TEST(FinishChart, AFullHoldOnTheTopTiersWingLandsOnTheChestAndTheLowerTiersShortOfIt) {
    for (bool angel : {true, false}) {
        const Landing top = Glide(angel, kTopWing, true);
        EXPECT_GE(top.percent, 0.9) << angel;
        EXPECT_EQ(top.multiplier, 20) << angel;
        EXPECT_EQ(top.chests, 1) << angel;
        EXPECT_TRUE(top.won) << angel;

        const Landing lower = Glide(angel, kLowerWing, true);
        // The bound sits below 0.9, where the chest slot begins, so the two wings stay clearly
        // apart. Landing short still counts as a win.
        EXPECT_LT(lower.percent, 0.85) << angel;
        EXPECT_GT(lower.multiplier, 1) << angel;
        EXPECT_LT(lower.multiplier, 20) << angel;
        EXPECT_EQ(lower.chests, 0) << angel;
        EXPECT_TRUE(lower.won) << angel;
    }
}

TEST(FinishChart, EveryGlideLands) {
    // Never held: down on the first slots.
    const Landing dropped = Glide(true, kTopWing, false);
    // Also fails when no point was landed on, because the multiplier then stays 0.
    EXPECT_GE(dropped.multiplier, 1);
    EXPECT_LT(dropped.percent, 0.5);
    EXPECT_TRUE(dropped.won);
    // A wing that never tires meets the backstop before the fly road ends.
    const Landing endless = Glide(true, 10000, true);
    EXPECT_GE(endless.percent, 0.9);
    EXPECT_LT(endless.percent, 0.99);
    EXPECT_EQ(endless.multiplier, 20);
    EXPECT_EQ(endless.chests, 1);
    EXPECT_TRUE(endless.won);
}

// The old finish needs its own player: the run fixtures' second template, built with a level.
TEST(FinishChart, TheOldFinishPlayerIsBuiltWithItsLevel) {
    RunTests::LevelRig rig;
    rig.DefineOrdered(1);
    // Replaces the rig's default player template, and has to come before CreateLevelRuntime, which
    // builds the player.
    rig.levels->playerControllerPrefab = RunTests::Load<engine::Template>("Player/PlayerOldFinish");
    rig.Start();
    rig.levels->CreateLevelRuntime();
    PlayerController* player = rig.levels->playerController.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isOldFinish);
    ASSERT_NE(player->playerFinishController, nullptr);
    EXPECT_EQ(player->playerFinishController->playerController, player);
    EXPECT_FALSE(player->playerFinishController->IsActive());
}

TEST(FinishChart, TheChestOfTheLandingsSideOpensAndIsAnnouncedOnce) {
    for (bool angel : {true, false}) {
        FinishRig rig;
        FinishController& area = SpawnFinish();
        rig.Step();
        std::vector<bool> opened;
        FinishController::chestOpened.Add(*rig.finish, [&](bool side) { opened.push_back(side); });
        area.PlayChest(angel);
        // Comparing the list checks the side and the single announcement together; a second call
        // would make it two entries long.
        EXPECT_EQ(opened, std::vector<bool>{angel});
        EXPECT_EQ(area.finishAngel->chest->IsEnabled(), angel);
        EXPECT_EQ(area.finishDevil->chest->IsEnabled(), !angel);
    }
}

TEST(FinishChart, ALandedSlotPlaysItsBurstShapedToItsSurface) {
    FinishRig rig;
    FinishController& area = SpawnFinish();
    rig.Step();
    const std::vector<FinishPoint*> points = area.Owner().GetComponentsInChildren<FinishPoint>();
    ASSERT_GE(points.size(), 2u);
    // The idle check on points[0] runs after points[1] has landed, so it also shows that one
    // slot's landing leaves the other's burst alone.
    for (FinishPoint* point : {points[1], points[0]}) {
        engine::ParticleSystem& burst = *point->particleSystem;
        EXPECT_FALSE(burst.IsPlaying());
        point->Land();
        EXPECT_EQ(burst.Owner().Parent(), &point->Owner());
        EXPECT_EQ(burst.Owner().LocalPosition(), Vector3::Zero());
        EXPECT_TRUE(burst.IsPlaying());
        EXPECT_EQ(point->LandCount(), 1);
        // The shape covers the slot's top: half its width and half its length.
        const engine::Vector3 size = point->Owner().LocalScale();
        // The shape's y takes the slot's z, and its own z stays flat: a slot scaled (8, 1, 6)
        // gives a shape of (4, 3, 0).
        EXPECT_NEAR(burst.shape.scale.x, size.x / 2, 1e-4f);
        EXPECT_NEAR(burst.shape.scale.y, size.z / 2, 1e-4f);
        EXPECT_EQ(burst.shape.scale.z, 0);
    }
}
