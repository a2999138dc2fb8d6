/*
 * Checks a stretch of road that pays repeatedly while the player stands on it. Road builds the
 * segment and records what its two static events raise, while the tests call the trigger handlers
 * directly and let stepped frames run the wait between payments. The rig must exist before the
 * Road, and one frame runs before the first contact.
 */
#include "ItemsRig.h"

#include "game/items/ContinuousCollectibleObject.h"

#include <gtest/gtest.h>

#include <vector>

using ItemsTests::ItemsRig;

namespace {

constexpr double kFrame = 0.02;

// The handlers capture this, so a Road has to stay where it was built.
struct Road {
    Road() {
        engine::Object& object = engine::Object::Create("SlowRoad");
        segment = &object.AddComponent<ContinuousCollectibleObject>();
        segment->charityPoint = 1;
        collectedToken = ContinuousCollectibleObject::OnObjectCollected.Add([this](int32_t p) { payOuts.push_back(p); });
        enterToken = ContinuousCollectibleObject::OnRoadEnter.Add([this](bool entered) { enters.push_back(entered); });
    }
    // The events are static and outlive the test, so a handler left behind would write into a
    // destroyed Road.
    ~Road() {
        ContinuousCollectibleObject::OnObjectCollected.Remove(collectedToken);
        ContinuousCollectibleObject::OnRoadEnter.Remove(enterToken);
    }
    ContinuousCollectibleObject* segment = nullptr;
    std::vector<int32_t> payOuts;
    std::vector<bool> enters;
    engine::EventToken collectedToken;
    engine::EventToken enterToken;
};

} // namespace

TEST(ContinuousCollectibleObjectTest, StandingOnTheRoadFor1point2SecondsPaysThreeTimes) {
    ItemsRig rig;
    Road road;
    rig.engine.Step(kFrame);
    // Empties the play list so that the sound count below covers this stay alone.
    engine::AudioPlays::Clear();
    road.segment->OnTriggerEnter(*rig.playerCollider);
    rig.engine.Step(kFrame);
    EXPECT_EQ(road.payOuts.size(), 1u) << "at once";
    rig.StepFor(1.18, kFrame);
    road.segment->OnTriggerExit(*rig.playerCollider);
    // A further second off the road would expose a payment made after leaving.
    rig.StepFor(1, kFrame);
    EXPECT_EQ(road.payOuts, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(road.enters, (std::vector<bool>{true, false}));
    EXPECT_EQ(CharacterTests::CharacterRig::Haptic(engine::HapticKind::LightImpact), 3);
    size_t sounds = 0;
    for (const auto& play : engine::AudioPlays::All()) sounds += play.clipName == "ItemCollectSuccess";
    EXPECT_EQ(sounds, 3u);
}

// Leaving does not cut the wait short, and coming back within it pays only when it ends.
TEST(ContinuousCollectibleObjectTest, OffAndOnWithinTheWaitPaysAtItsEnd) {
    ItemsRig rig;
    Road road;
    rig.engine.Step(kFrame);
    road.segment->OnTriggerEnter(*rig.playerCollider);
    rig.engine.Step(kFrame);
    ASSERT_EQ(road.payOuts.size(), 1u);
    rig.StepFor(0.1, kFrame);
    road.segment->OnTriggerExit(*rig.playerCollider);
    rig.StepFor(0.1, kFrame);
    road.segment->OnTriggerEnter(*rig.playerCollider);
    // Five, five and ten frames have passed since the first payment; the six frames that follow
    // bring the second.
    rig.StepFor(0.2, kFrame); // 0.42 s since the first pay-out
    EXPECT_EQ(road.payOuts.size(), 1u);
    rig.StepFor(0.12, kFrame);
    EXPECT_EQ(road.payOuts.size(), 2u);
}

TEST(ContinuousCollectibleObjectTest, OnlyThePlayerIsOnTheRoad) {
    ItemsRig rig;
    Road road;
    rig.engine.Step(kFrame);
    engine::Object& pet = engine::Object::Create("Pet");
    road.segment->OnTriggerEnter(pet.AddComponent<engine::BoxCollider>());
    rig.StepFor(1, kFrame);
    EXPECT_TRUE(road.payOuts.empty());
    EXPECT_TRUE(road.enters.empty());
}
