// The level-choice hook: the live features' placements after the side choice, each behind its
// remote switch, in their fixed order, on one shared list of candidates.

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/flow/AbTestController.h"
#include "game/items/CollectibleObject.h"
#include "game/level/SwapWall.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/CollectibleController.h"
#include "game/liveops/MagnetController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/PickupEventsController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/wallet/LevelSaveData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::StartsWith;
using Magnet = Orvane::Optimisation::Magnet::MagnetController;
using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;
using PickupEvents = Orvane::Optimization::PickupEvents::Controller::PickupEventsController;
using Collectibles = Orvane::Optimisation::Common::Collectibles::CollectibleController;
using Match3 = Orvane::Optimisation::Match3::Scripts::Match3Controller;
using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;

namespace {

constexpr double kFrame = 1.0 / 60;

// The swap wall with the hub and the features' stand-ins, on the level fixtures. The switches
// arrive as the remote configuration does.
class HookRig {
public:
    // The stored level counts from one, while the features are given a number that counts from
    // zero. The default of 3 therefore shows up as 2 in the assertions below.
    explicit HookRig(int32_t storedLevel = 3) {
        engine::EngineSettings settings;
        settings.assets = FIXTURES_DIR "/game/level";
        // The engine comes first, because the services, the stored level and the objects created
        // below are set up on a running engine.
        engine = std::make_unique<engine::Engine>(settings);
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        Save::LevelSaveData::SetLevel(storedLevel);
        // This flag is static and outlives a single test. Without the reset, a choice made in an
        // earlier test would carry over into this rig.
        WallTriggerEventSender::selected = false;
        hub = &engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
        wall = &engine::Object::Create("SwapWall").AddComponent<SwapWall>();
        stage = &engine::Object::Create("Stage");
        engine::Object& liveOps = engine::Object::Create("LiveOps");
        // Each controller gets an object of its own under LiveOps, so a test can destroy one
        // feature and leave the others in place.
        auto feature = [&liveOps](const char* name) -> engine::Object& {
            engine::Object& object = engine::Object::Create(name);
            object.SetParent(&liveOps);
            return object;
        };
        magnet = &feature("Magnet").AddComponent<Magnet>();
        claw = &feature("ClawMachine").AddComponent<Claw>();
        ambient = &feature("AmbientSfx").AddComponent<Ambient>();
        events = &feature("PickupEvents").AddComponent<PickupEvents>();
        registry = &feature("Collectibles").AddComponent<Collectibles>();
        match3 = &feature("Match3").AddComponent<Match3>();
        chest = &feature("Chestroom").AddComponent<Chestroom>();
        stickers = &feature("StickerCollections").AddComponent<StickerCollectionsController>();
        // The view that replaces a picked item is spawned from this template. The tests look it up
        // under the name "EventPickup".
        registry->collectibleViewPrefab = engine::Asset<engine::Template>(
            engine::Resources::Load<engine::Template>("Swap/EventPickup"), "Swap/EventPickup");
    }

    // Every switch the hook reads, on.
    void SwitchEverythingOn() {
        // Call this before Start, which lets the hub fill its records from the remote items. The
        // key level, the pack level and the active pickup event are not switches and are set on
        // the controllers by the tests that need them.
        sdk->SetRemoteItem("AbTesting.GeneralConfig",
                           R"({"magnet": true, "clawMachine": true, "ambientSfx": true, "pickupEvents": true, "match": true})");
        sdk->SetRemoteItem("ChestroomConfig", R"({"chestroomActive": true})");
        sdk->SetRemoteItem("StickerCollectionsConfig", R"({"stickerCollectionsActive": true})");
    }
    // The hub subscribes at its first frame and fills its records once the SDK is ready. The
    // start-up's log (no gameplay controller here) is dropped.
    void Start() {
        Step(2);
        // The SDK reports ready only after the hub's first frames have run, so the hub is already
        // subscribed. The next frame lets it fill its records.
        sdk->FinishInitialization();
        Step(1);
        // Since the log is emptied here, HookLines returns just what a choice made after Start has
        // written.
        log.Clear();
    }

    // The sign of the points decides the side: above zero is an angel item, below zero a devil
    // item, and zero belongs to neither. The position is local to the stage, and the name is what
    // the assertions compare.
    CollectibleObject& AddBook(const std::string& name, int32_t points, engine::Vector3 position,
                               CollectableType type = CollectableType::Book) {
        engine::Object& object = engine::Object::Create(name);
        object.SetParent(stage);
        object.SetLocalPosition(position);
        auto& item = object.AddComponent<CollectibleObject>();
        item.charityPoint = points;
        item.collectableType = type;
        return item;
    }

    // Returns the hook's messages in the order they were logged. The log is not emptied between
    // choices, so after two choices the lines of both are in the result.
    std::vector<std::string> HookLines() const {
        std::vector<std::string> lines;
        for (const std::string& message : log.Messages())
            if (message.starts_with(SwapWall::HookLine)) lines.push_back(message);
        return lines;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // Declared before the engine, so that the capture is in place before the engine starts and
    // stays until after it is gone.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedServicesBackend* sdk = nullptr;
    // The pointers from here on are borrowed from objects that live in the engine. Once a test
    // destroys a feature's object, the matching pointer must not be used again.
    AbTesting::AbTestController* hub = nullptr;
    SwapWall* wall = nullptr;
    engine::Object* stage = nullptr;
    Magnet* magnet = nullptr;
    Claw* claw = nullptr;
    Ambient* ambient = nullptr;
    PickupEvents* events = nullptr;
    Collectibles* registry = nullptr;
    Match3* match3 = nullptr;
    Chestroom* chest = nullptr;
    StickerCollectionsController* stickers = nullptr;
};

// The names are read when this is called, not when the request was recorded. An entry whose object
// has gone by then is shown as "<gone>" instead of being dereferenced.
std::vector<std::string> Names(const LiveOps::PickupCandidates& list) {
    std::vector<std::string> names;
    for (const auto& item : list) names.push_back(item != nullptr ? item->Owner().Name() : "<gone>");
    return names;
}

// The step lines without the time at their end.
std::vector<std::string> Steps(const std::vector<std::string>& lines) {
    std::vector<std::string> steps;
    // Cuts at the last " at ", so "magnet off at 1.5" becomes "magnet off" and an earlier " at "
    // in the text would survive. A line without it is kept whole, because rfind then returns npos.
    for (const std::string& line : lines) steps.push_back(line.substr(0, line.rfind(" at ")));
    return steps;
}

} // namespace

TEST(LevelChoiceHook, WithEverySwitchOffEachStepSaysSoAndNothingIsAsked) {
    HookRig rig;
    rig.AddBook("a", 1, {0, 0, 1});
    rig.Start();
    WallTriggerEventSender::ForceTrigger(true);
    // 90 frames are 1.5 s, longer than the magnet's delay of 1 s, so an offer made in spite of the
    // switch would have arrived by now.
    rig.Step(90);
    // The candidate list is gathered and logged after the magnet step even when no feature is
    // going to use it.
    EXPECT_THAT(Steps(rig.HookLines()),
                ElementsAre("SwapWall: level-choice hook (angel): magnet off", "SwapWall: level-choice hook (angel): 1 candidates",
                            "SwapWall: level-choice hook (angel): claw off", "SwapWall: level-choice hook (angel): ambient off",
                            "SwapWall: level-choice hook (angel): pickup events off",
                            "SwapWall: level-choice hook (angel): match-3 off",
                            "SwapWall: level-choice hook (angel): chest room off",
                            "SwapWall: level-choice hook (angel): stickers off"));
    EXPECT_TRUE(rig.magnet->Offers().empty());
    EXPECT_TRUE(rig.claw->TicketRequests().empty());
    EXPECT_FALSE(rig.ambient->IsPlaying());
    EXPECT_EQ(rig.registry->LastLoadedLevel(), -1);
    EXPECT_TRUE(rig.match3->PickupRequests().empty());
    EXPECT_EQ(rig.chest->CounterUpdates(), 0);
    EXPECT_EQ(rig.stickers->CounterUpdates(), 0);
    EXPECT_TRUE(rig.log.IsQuiet());
}

TEST(LevelChoiceHook, WithEverySwitchOnTheFeaturesAreAskedInOrderOnOneSharedList) {
    HookRig rig;
    rig.SwitchEverythingOn();
    // These three states steer the steps into placing something: an event pickup, a key and a
    // sticker pack. Without the last two, the chest room and the stickers would count down
    // instead.
    rig.events->eventActive = true;
    rig.chest->keyLevel = true;
    rig.stickers->packLevel = true;
    rig.AddBook("angel1", 1, {0, 0, 1});
    rig.AddBook("devil1", -1, {1, 0, 2});
    rig.AddBook("angel2", 1, {0, 0, 3});
    // Neither this item nor the next may become a candidate: the gate has positive points but is
    // not a Book, and the hidden one is inactive. Of the five items added, three remain.
    rig.AddBook("gate", 25, {0, 0, 4}, CollectableType::Gate);
    rig.AddBook("hidden", 1, {0, 0, 5}).Owner().SetActive(false);
    rig.Start();
    // Confirms that the remote switches have reached the hub. Otherwise a configuration problem
    // would show up later as a puzzling list of steps.
    ASSERT_TRUE(rig.hub->Magnet() && rig.hub->Match3() && rig.hub->ChestroomConfig().chestroomActive);

    // The steps run inside this call, so the requests can be checked without another frame. Only
    // the magnet's offer waits.
    rig.wall->SelectSide(true);
    EXPECT_THAT(Steps(rig.HookLines()),
                ElementsAre("SwapWall: level-choice hook (angel): magnet on", "SwapWall: level-choice hook (angel): 3 candidates",
                            "SwapWall: level-choice hook (angel): claw on", "SwapWall: level-choice hook (angel): ambient on",
                            "SwapWall: level-choice hook (angel): pickup events on",
                            "SwapWall: level-choice hook (angel): match-3 on",
                            "SwapWall: level-choice hook (angel): chest room on (key level)",
                            "SwapWall: level-choice hook (angel): stickers on (pack level)"));

    // The ticket sees every active Book; the event pickup takes one angel item out of the list,
    // and the features after it see the list without it.
    ASSERT_EQ(rig.claw->TicketRequests().size(), 1u);
    EXPECT_TRUE(rig.claw->TicketRequests()[0].isGood);
    // This has to be checked before the next Step, while the item that the event pickup took can
    // still be named.
    EXPECT_THAT(Names(rig.claw->TicketRequests()[0].candidates), ElementsAre("angel1", "devil1", "angel2"));
    EXPECT_TRUE(rig.ambient->IsPlaying());
    EXPECT_TRUE(rig.ambient->IsGood());
    EXPECT_EQ(rig.registry->LastLoadedLevel(), 2) << "the zero-based level number";
    ASSERT_EQ(rig.match3->PickupRequests().size(), 1u);
    // Which of the two angel items is taken depends on the seeded draw, so the test fixes only the
    // count and that devil1 is still there. The later features are then compared with this same
    // list.
    const std::vector<std::string> afterEvent = Names(rig.match3->PickupRequests()[0].candidates);
    EXPECT_EQ(afterEvent.size(), 2u);
    EXPECT_THAT(afterEvent, ::testing::Contains("devil1"));
    ASSERT_EQ(rig.chest->KeyRequests().size(), 1u);
    ASSERT_EQ(rig.stickers->PackRequests().size(), 1u);
    EXPECT_EQ(Names(rig.chest->KeyRequests()[0].candidates), afterEvent);
    EXPECT_EQ(Names(rig.stickers->PackRequests()[0].candidates), afterEvent);
    EXPECT_EQ(rig.chest->CounterUpdates(), 0);
    EXPECT_EQ(rig.stickers->CounterUpdates(), 0);

    // The magnet is offered 1 s of game time later, held back while the game is paused.
    EXPECT_TRUE(rig.magnet->Offers().empty());
    // At scale 0 the 90 frames still take 1.5 s of unscaled time, so a delay measured on that
    // clock would fire here and fail the next check.
    engine::Time::SetScale(0);
    rig.Step(90);
    EXPECT_TRUE(rig.magnet->Offers().empty());
    engine::Time::SetScale(1);
    // 61 frames are just over 1 s, which leaves one frame to spare for rounding and for the frame
    // in which the wait resumes.
    rig.Step(61);
    EXPECT_THAT(rig.magnet->Offers(), ElementsAre(std::pair<int32_t, bool>(2, true)));
    EXPECT_TRUE(rig.log.IsQuiet());
}

TEST(LevelChoiceHook, OffScheduleTheChestAndThePackCountDownAndCompletedStickersAreLeftAlone) {
    struct Case {
        bool completed;
        // The number of countdowns expected for one choice. A completed collection gets none.
        int stickerCountdowns;
    };
    // Each case builds a new rig, so the counters start from zero and the first case cannot affect
    // the second.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.completed);
        HookRig rig;
        rig.SwitchEverythingOn();
        rig.stickers->completed = c.completed;
        rig.AddBook("devil1", -1, {0, 0, 1});
        rig.Start();
        rig.wall->SelectSide(false);
        // The second choice shows that the countdown runs once per choice: the chest reaches 2,
        // and the stickers reach 2 or, when completed, stay at 0.
        rig.wall->SelectSide(false);
        EXPECT_EQ(rig.chest->CounterUpdates(), 2);
        EXPECT_TRUE(rig.chest->KeyRequests().empty());
        EXPECT_EQ(rig.stickers->CounterUpdates(), 2 * c.stickerCountdowns);
        EXPECT_TRUE(rig.stickers->PackRequests().empty());
        // The last line belongs to the stickers step of the second choice. Only its start is
        // compared, because the time follows.
        EXPECT_THAT(rig.HookLines().back(),
                    StartsWith(std::string("SwapWall: level-choice hook (devil): stickers on (") +
                               (c.completed ? "completed)" : "countdown)")));
    }
}

TEST(LevelChoiceHook, ASwitchedOnFeatureWithoutItsControllerIsLoggedAndSkipped) {
    HookRig rig;
    rig.SwitchEverythingOn();
    rig.AddBook("angel1", 1, {0, 0, 1});
    // Destroyed before Start, so both objects are gone by the time the side is chosen. Start also
    // empties the log, so the errors checked below come from the choice itself.
    rig.match3->Owner().Destroy();
    rig.claw->Owner().Destroy();
    rig.Start();
    rig.wall->SelectSide(true);
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "SwapWall: ClawMachine is switched on but the scene has no ClawMachineController"));
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "SwapWall: Match3 is switched on but the scene has no Match3Controller"));
    EXPECT_EQ(rig.chest->CounterUpdates(), 1) << "the steps after them still run";
    // Neither the key level nor the pack level is set here, so a step that runs shows up as one
    // countdown.
    EXPECT_EQ(rig.stickers->CounterUpdates(), 1);
}

// The event pickup replaces one item of the chosen side, drawn by a generator seeded with the
// level number: the same level always puts it at the same place.
TEST(LevelChoiceHook, ThePickupEventCollectibleTakesASeededSameSideItsPlace) {
    for (bool isGood : {true, false}) {
        SCOPED_TRACE(isGood);
        constexpr int32_t kLevel = 7; // stored level 8
        HookRig rig(kLevel + 1);
        // Moving the stage makes local and world positions differ: item 2 is at z 2 locally but at
        // z 102 in the world. A view placed at the local position would fail the position check.
        rig.stage->SetPosition({0, 0, 100});
        std::vector<CollectibleObject*> sameSide;
        for (int k = 0; k < 6; ++k) {
            CollectibleObject& item =
                rig.AddBook("item" + std::to_string(k), (k % 2 == 0) == isGood ? 1 : -1, {static_cast<float>(k), 0, 2});
            if ((isGood ? item.charityPoint > 0 : item.charityPoint < 0)) sameSide.push_back(&item);
        }
        // Belongs to neither side, so it must not be drawn. It brings the list to seven entries,
        // of which six remain after the replacement.
        rig.AddBook("zero", 0, {9, 0, 2});
        rig.events->eventActive = true;
        rig.Step();

        LiveOps::PickupCandidates list;
        for (CollectibleObject* item : rig.stage->GetComponentsInChildren<CollectibleObject>()) list.emplace_back(item);
        // Called directly, without the hook around it, so neither Start nor the remote switches
        // are needed. The list is changed in place.
        rig.wall->SpawnPickupEventCollectible(isGood, list);

        // A second generator with the same seed repeats the draw: one Next(3) picks among the
        // three same-side items in list order. Another draw before it, or another order of the
        // items, would select a different one.
        engine::SubtractiveRandom seeded(kLevel);
        CollectibleObject* picked = sameSide[static_cast<size_t>(seeded.Next(static_cast<int32_t>(sameSide.size())))];
        // The position and the name are copied now, because the picked item is gone after the next
        // frame.
        const engine::Vector3 where = picked->Owner().Position();
        const std::string pickedName = picked->Owner().Name();
        EXPECT_TRUE(picked->IsDestroyed());
        EXPECT_EQ(list.size(), 6u);
        EXPECT_EQ(std::count(list.begin(), list.end(), picked), 0);
        engine::Object* view = rig.stage->FindChild("EventPickup");
        ASSERT_NE(view, nullptr) << "under the picked item's parent";
        EXPECT_EQ(view->Position(), where);
        // The picked item has no rotation, so a view that copied the item's rotation would read 0
        // here.
        EXPECT_NEAR(view->EulerAngles().y, 90.0f, 1e-3f) << "the template's own rotation";
        rig.Step();
        EXPECT_EQ(rig.stage->FindChild(pickedName), nullptr);
    }
}

TEST(LevelChoiceHook, WithoutASameSideCandidateNoEventPickupIsPlacedAndTheHookGoesOn) {
    HookRig rig;
    rig.SwitchEverythingOn();
    rig.events->eventActive = true;
    rig.AddBook("devil1", -1, {0, 0, 1});
    // Zero points do not count as an angel item, so the angel side has nothing that could be
    // replaced.
    rig.AddBook("zero", 0, {0, 0, 2});
    rig.Start();
    rig.wall->SelectSide(true);
    EXPECT_EQ(rig.stage->FindChild("EventPickup"), nullptr);
    ASSERT_EQ(rig.match3->PickupRequests().size(), 1u);
    // Both items are still listed, so a failed placement takes nothing away from the features that
    // follow.
    EXPECT_THAT(Names(rig.match3->PickupRequests()[0].candidates), ElementsAre("devil1", "zero"));
    // The collectibles are still loaded for the level, although no pickup could be placed.
    EXPECT_EQ(rig.registry->LastLoadedLevel(), 2);
    EXPECT_TRUE(rig.log.IsQuiet());
}
