// The portal swapper, the checkpoint, the item divergers and the bonus level data.

#include "LevelBuildRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/level/BonusLevelData.h"
#include "game/level/CheckPoint.h"
#include "game/level/ItemDiverger.h"
#include "game/level/ItemDivergeTriggerSender.h"
#include "game/level/LevelController.h"
#include "game/level/PortalSwapper.h"
#include "game/level/WallTriggerEventSender.h"

#include <gtest/gtest.h>

#include <memory>

using LevelTests::Load;
using LevelTests::LevelBuildRig;

namespace {

constexpr double kFrame = 1.0 / 60;

// Runs whole frames until the unscaled clock has moved on by the given time. The 1e-9 taken off
// the end absorbs rounding in the summed frame lengths: 0.5 s is 30 frames, and without the margin
// a sum that lands a hair below 0.5 would cost a 31st.
void StepFor(engine::Engine& engine, double seconds) {
    const double end = engine::Time::UnscaledTimeAsDouble() + seconds - 1e-9;
    while (engine::Time::UnscaledTimeAsDouble() < end) engine.Step(kFrame);
}

engine::ScriptedServicesBackend& UseScriptedServices() {
    auto backend = std::make_unique<engine::ScriptedServicesBackend>();
    // The reference is taken before the move, because the unique_ptr is empty afterwards. The
    // backend object itself stays at the same address, so the reference works for as long as
    // OrvanePlume keeps this backend.
    engine::ScriptedServicesBackend& sdk = *backend;
    engine::OrvanePlume::UseBackend(std::move(backend));
    return sdk;
}

} // namespace

// --- portal swapper ------------------------------------------------------------------------------

TEST(PortalSwapper, TheDevilChoiceReplacesThePortalByItsCounterpartLeadingToTheSameBonusLevel) {
    LevelBuildRig rig;
    engine::Object& stage = engine::Object::Create("Stage");
    // The stage is moved and turned so that local and world poses differ. A counterpart placed by
    // the portal's world pose would miss the local position, rotation and scale compared below.
    stage.SetPosition({3, 0, 10});
    stage.SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto& bonusLevel = engine::Object::Create("BonusLevel").AddComponent<BonusLevelController>();
    engine::Object& portal = engine::Object::Create("AngelPortal", &stage);
    portal.SetLocalPosition({1, 0, 5});
    portal.SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    portal.SetLocalScale({2, 2, 2});
    portal.AddComponent<Game::BonusController>().bonusLevel = bonusLevel;
    portal.AddComponent<PortalSwapper>().opposite = Load<engine::Template>("Items/DevilPortal");

    // True is the angel choice, which must leave the portal active and add nothing beside it.
    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_TRUE(portal.IsActiveSelf());
    EXPECT_EQ(stage.ChildCount(), 1u);

    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_FALSE(portal.IsActiveSelf());
    // The old portal is switched off rather than destroyed, so it still counts as child 0 and the
    // counterpart is child 1. That also keeps its local rotation readable for the comparison
    // below.
    ASSERT_EQ(stage.ChildCount(), 2u);
    engine::Object& devil = stage.Child(1);
    EXPECT_EQ(devil.Name(), "DevilPortal");
    EXPECT_TRUE(engine::Vector3::Approximately(devil.LocalPosition(), {1, 0, 5}, 1e-5f));
    EXPECT_LT(engine::Quaternion::Angle(devil.LocalRotation(), portal.LocalRotation()), 1e-3f);
    EXPECT_TRUE(engine::Vector3::Approximately(devil.LocalScale(), {2, 2, 2}, 1e-5f));
    const auto* gate = devil.GetComponent<Game::BonusController>();
    ASSERT_NE(gate, nullptr);
    // The template cannot know this scene's bonus level, so the reference has to be carried over
    // from the replaced portal's controller.
    EXPECT_EQ(gate->bonusLevel.Get(), &bonusLevel);

    // A second devil choice finds the swap already done. Another counterpart would raise the child
    // count to 3.
    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_EQ(stage.ChildCount(), 2u) << "swapped once";
}

TEST(PortalSwapper, APortalWithoutACounterpartStaysAndSaysSo) {
    LevelBuildRig rig;
    engine::Object& portal = engine::Object::Create("Portal");
    portal.AddComponent<PortalSwapper>();
    // The error count is taken relative to whatever building the rig has logged, so the check is
    // for exactly one new error from the raise.
    const size_t before = rig.log->Count(engine::LogLevel::Error);
    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_TRUE(portal.IsActiveSelf());
    EXPECT_EQ(rig.log->Count(engine::LogLevel::Error), before + 1);
}

// --- checkpoint ----------------------------------------------------------------------------------

TEST(CheckPoint, EveryPassPlaysAndAsksForAnInterstitialASecondLater) {
    engine::Engine engine;
    engine::ScriptedServicesBackend& sdk = UseScriptedServices();
    engine::Object& object = engine::Object::Create("CheckPoint");
    object.AddComponent<engine::BoxCollider>().isTrigger = true;
    auto& animator = object.AddComponent<engine::Animator>();
    // The animator starts disabled, so finding it enabled after the pass proves that the
    // checkpoint switched it on.
    animator.SetEnabled(false);
    auto& checkpoint = object.AddComponent<CheckPoint>();
    checkpoint.animator = animator;
    auto& other = engine::Object::Create("Anything").AddComponent<engine::BoxCollider>();

    checkpoint.OnTriggerEnter(other);
    EXPECT_TRUE(animator.IsEnabled());
    // The first pass is at 0 s and its request is due at 1 s, so nothing may have been sent at
    // 0.95 s. The second pass happens at that moment, which puts its own request at about 1.95 s.
    StepFor(engine, 0.95);
    EXPECT_TRUE(sdk.CallsOf("ShowInterstitial").empty());
    checkpoint.OnTriggerEnter(other);
    // The clock is now at 1.05 s: the first request is out and the second still pending. A second
    // pass that restarted the wait would leave no call here. One more second brings the time to
    // 2.05 s, past both.
    StepFor(engine, 0.1);
    ASSERT_EQ(sdk.CallsOf("ShowInterstitial").size(), 1u);
    StepFor(engine, 1);
    const auto calls = sdk.CallsOf("ShowInterstitial");
    ASSERT_EQ(calls.size(), 2u) << "two passes, two requests";
    for (const auto& call : calls) {
        EXPECT_EQ(call.arguments.at(0), "Checkpoint");
        EXPECT_EQ(call.arguments.at(1), "applyConditions");
    }
}

// --- item divergers ------------------------------------------------------------------------------

TEST(ItemDiverger, TheFirstEntryOfALevelSlidesEveryGroupOnce) {
    engine::Engine engine;
    auto addSender = [] {
        engine::Object& object = engine::Object::Create("DivergeTrigger");
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        return &object.AddComponent<CPI::ItemDivergeTriggerSender>();
    };
    // Groups start at local x = 1 instead of 0, so a slide that treated moveDistance as a target
    // rather than an offset would end in the wrong place.
    auto addGroup = [](float distance) {
        engine::Object& object = engine::Object::Create("Items");
        object.SetLocalPosition({1, 0, 20});
        auto& diverger = object.AddComponent<CPI::ItemDiverger>();
        diverger.moveDistance = distance;
        diverger.moveTime = 1;
        return &diverger;
    };
    auto& collider = engine::Object::Create("Character").AddComponent<engine::BoxCollider>();
    CPI::ItemDivergeTriggerSender* first = addSender();
    CPI::ItemDivergeTriggerSender* second = addSender();
    CPI::ItemDiverger* left = addGroup(-2);
    CPI::ItemDiverger* right = addGroup(3);
    engine.Step(kFrame);

    first->OnTriggerEnter(collider);
    StepFor(engine, 0.5);
    // Halfway through the one-second slide the left group has covered half of -2, from 1 to 0. The
    // tolerance of 0.05 leaves room for about one frame, since a frame moves it by 2/60 = 0.033.
    EXPECT_NEAR(left->Owner().LocalPosition().x, 0, 0.05f) << "at a constant speed";
    // Both entries fall in the middle of the running slide and must neither restart nor extend it.
    // The end positions stay 1 - 2 = -1 and 1 + 3 = 4.
    second->OnTriggerEnter(collider);
    first->OnTriggerEnter(collider);
    StepFor(engine, 1);
    EXPECT_FLOAT_EQ(left->Owner().LocalPosition().x, -1);
    EXPECT_FLOAT_EQ(right->Owner().LocalPosition().x, 4);

    // The next level's trigger fires again.
    for (engine::Object* gone : {&first->Owner(), &second->Owner(), &left->Owner()}) gone->Destroy();
    CPI::ItemDivergeTriggerSender* next = addSender();
    engine.Step(kFrame);
    next->OnTriggerEnter(collider);
    StepFor(engine, 1.1);
    // The right group was kept while both old senders were destroyed, so the new sender moves it
    // from where it stood: 4 + 3 = 7.
    EXPECT_FLOAT_EQ(right->Owner().LocalPosition().x, 7);
}

// --- bonus level data ----------------------------------------------------------------------------

TEST(BonusLevelData, TheLevelControllerBuildsFromAnEntryAndFallsBackToItsOwnIds) {
    LevelBuildRig rig;
    auto& levels = engine::Object::Create("Levels").AddComponent<LevelController>();
    levels.runtimeLevelCreator = rig.creator;
    // With no data asset set, the controller builds from its own ids. The single id gives a level
    // with one spline computer.
    levels.bonusStageIds = "4";
    levels.CreateBonusLevel();
    ASSERT_NE(levels.activeBonusLevel, nullptr);
    EXPECT_EQ(levels.activeBonusLevel->splineComputers.size(), 1u);

    BonusLevelData data;
    // Three ids give three spline computers, so a repeated id is built again and the blanks after
    // the commas do no harm. The controller's own ids still say "4", so a count of 3 can only come
    // from the entry.
    data.stageIds = {"4, 7, 4"};
    levels.bonusLevelData = engine::Asset<BonusLevelData>(&data, "Levels/BonusLevels");
    levels.CreateBonusLevel();
    ASSERT_NE(levels.activeBonusLevel, nullptr);
    EXPECT_EQ(levels.activeBonusLevel->splineComputers.size(), 3u);
    // The handle points at a local that is destroyed before the rig, because it was declared
    // later. Emptying it here keeps the controller from holding the address of a dead object.
    levels.bonusLevelData = {};
}

TEST(BonusLevelData, EntriesAreDrawnUniformlyAndBadRequestsFail) {
    LevelBuildRig rig;
    BonusLevelData data;
    // The list is still empty at this point, so there is nothing to draw from and the request
    // throws instead of returning an empty string.
    EXPECT_THROW(data.GetRandomStageIds(), engine::ContentError);
    data.stageIds = {"4", "7", "9"};
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        const std::string ids = data.GetRandomStageIds();
        seen[ids == "4" ? 0 : ids == "7" ? 1 : 2]++;
    }
    // An even draw gives each entry about 100 of the 300, with a standard deviation near 8. The
    // bound of 60 lies almost five deviations below, so chance alone will hardly ever fail it.
    for (int count : seen) EXPECT_GT(count, 60);

    // Valid indexes run from 0 to 2 here, so 3 tests the first one past the end and -1 the other
    // side.
    EXPECT_THROW(data.CreateTempBonusLevel(3), engine::ArgumentError);
    EXPECT_THROW(data.CreateTempBonusLevel(-1), engine::ArgumentError);
    data.CreateTempBonusLevel(1);
    ASSERT_NE(data.tempBonusLevel, nullptr);
    engine::Object* preview = &data.tempBonusLevel->Owner();
    EXPECT_EQ(data.tempBonusLevel->splineComputers.size(), 1u);
    // The Ref is made while the preview is alive and compares equal to null once the object is
    // destroyed. The raw pointer would keep its old value and could not show that.
    engine::Ref<engine::Object> previewRef(preview);
    data.DeleteTempBonusLevel();
    EXPECT_EQ(previewRef, nullptr);
    EXPECT_EQ(data.tempBonusLevel, nullptr);
    // Deleting again with no preview present has to be harmless. There is no assertion, so the
    // test only requires that the call returns normally.
    data.DeleteTempBonusLevel();
}
