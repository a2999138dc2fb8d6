/*
 * Checks how SwapWall exchanges pickups and geysers for those of the other side once the player
 * has chosen. Items and geysers register with the wall as they start; choosing a side sorts them
 * by distance and swaps them in batches over several frames, then a hook runs and registration
 * pauses for two seconds of game time. SwapRig builds the wall and simple items, and SwapProbe
 * records the order in which they are hidden. Since registration takes a frame, the cases step
 * once after adding items and before choosing a side.
 */
#include "LevelBuildRig.h"

#include "engine/content/Spawn.h"
#include "engine/core/Find.h"
#include "engine/core/Registration.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Time.h"
#include "engine/text/JsonWriter.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/level/GayserSwapper.h"
#include "game/level/SwapWall.h"
#include "game/store/StorePanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

using namespace LevelTests;
using ::testing::ElementsAreArray;

namespace {

// Records the order in which swapped objects are hidden.
class SwapProbe : public engine::Component {
public:
    // Being static, the list outlives a single case, so SwapRig empties it when it is built.
    static inline std::vector<std::string> hidden;
    void OnDisable() override { hidden.push_back(Owner().Name()); }
};

// A field whose copy fails while `failing` is set: a spawn of its object throws.
struct Brittle {
    // Shared by all instances and not reset by the rig: a case that sets it has to clear it again,
    // or spawns in later cases would throw too.
    static inline bool failing = false;
    static void ReadField(engine::JsonNode, Brittle&, engine::ReadContext&) {}
    Brittle() = default;
    Brittle(const Brittle&) = default;
    // The assignment is the part that throws, while copy construction keeps working. The flag can
    // thus be raised after an object is set up, to make just the later spawn fail.
    Brittle& operator=(const Brittle&) {
        if (failing) throw engine::StateError("the copy failed");
        return *this;
    }
};

class BrittleCopy : public engine::Component {
public:
    Brittle brittle;
};

} // namespace

ENGINE_TYPE(SwapProbe, "Tests.SwapProbe", engine::Component);
// Declaring `brittle` as a field makes a spawn copy it, which is how the exception gets into the
// swap.
ENGINE_TYPE(BrittleCopy, "Tests.BrittleCopy", engine::Component, FIELD(brittle));

namespace {

// Matches the start of the message alone, because the chosen side follows it, as in " (angel)".
std::vector<std::string> HookLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& message : log.Messages())
        if (message.starts_with(SwapWall::HookLine)) lines.push_back(message);
    return lines;
}

bool Logged(const engine::LogCapture& log, std::string_view start) {
    const auto messages = log.Messages();
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.starts_with(start); });
}

// A point at `distance` from the origin, in a direction that changes with `k`.
engine::Vector3 At(float distance, int k) {
    const float angle = static_cast<float>(k) * 2.39996f;
    // The direction has length one: 0.8² * (cos² + sin²) + 0.6² = 0.64 + 0.36 = 1. The point is
    // therefore `distance` away from the origin for any `k`, apart from rounding, and differing
    // angles keep the items from lying on one line.
    return {distance * std::cos(angle) * 0.8f, distance * 0.6f, distance * std::sin(angle) * 0.8f};
}

// A game-scene swap wall on the level fixtures, with items built in code.
class SwapRig : public LevelBuildRig {
public:
    SwapRig() {
        SwapProbe::hidden.clear();
        // Created before any item, so that it is there when they register.
        wall = &engine::Object::Create("SwapWall").AddComponent<SwapWall>();
    }

    // An angel item whose hidden devil counterpart stands at the same place.
    Game::CollectableSwapper& AddItem(const std::string& name, engine::Vector3 position, engine::Object* parent = nullptr,
                                      bool isGood = true) {
        engine::Object& item = engine::Object::Create(name);
        engine::Object& opposite = engine::Object::Create(name + "Opposite");
        item.SetParent(parent);
        opposite.SetParent(parent);
        item.SetPosition(position);
        opposite.SetPosition(position);
        // The counterpart starts hidden. After a swap the item is inactive and this object is
        // active in the same place.
        opposite.SetActive(false);
        // The sign follows the side: a good item is worth 1 and its counterpart -1, and the other
        // way round for a bad one.
        item.AddComponent<CollectibleObject>().charityPoint = isGood ? 1 : -1;
        opposite.AddComponent<CollectibleObject>().charityPoint = isGood ? -1 : 1;
        item.AddComponent<SwapProbe>();
        auto& swapper = item.AddComponent<Game::CollectableSwapper>();
        swapper.isGood = isGood;
        swapper.opposite = engine::Ref<engine::Object>(&opposite);
        // The swap just turns on the counterpart that already stands there. With false it would
        // spawn a copy of `opposite` instead, which the case of the failing swap makes use of.
        swapper.justActivateTheOpposite = true;
        return swapper;
    }

    GayserSwapper& AddGeyser(const std::string& name, engine::Vector3 position) {
        engine::Object& geyser = engine::Object::Create(name);
        geyser.SetPosition(position);
        geyser.AddComponent<SwapProbe>();
        auto& swapper = geyser.AddComponent<GayserSwapper>();
        // Unlike an item's counterpart this is a template, so the other geyser comes into being
        // during the swap.
        swapper.opposite = Load<engine::Template>("Swap/DevilGeyser");
        return swapper;
    }

    SwapWall* wall = nullptr;
};

// `to` is exclusive: Names("item", 0, 3) gives item0, item1 and item2.
std::vector<std::string> Names(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    for (int k = from; k < to; ++k) names.push_back(prefix + std::to_string(k));
    return names;
}

} // namespace

TEST(SwapWall, TheChosenSideSwapsOnlyALevelLaidOutForTheOtherSide) {
    // A level without a goal counts as laid out for the angel side, so the rule is: swap when the
    // choice differs from `!preset || presetAngel`. For "devil goal, angel" the layout is devil
    // and the choice angel, so it swaps; for "no goal, angel" both are angel and nothing moves.
    struct Case {
        const char* name;
        bool preset;
        bool presetAngel;
        bool choice;
        bool swaps;
    };
    for (const Case& c : {Case{"no goal, angel", false, false, true, false}, Case{"no goal, devil", false, false, false, true},
                          Case{"devil goal, devil", true, false, false, false},
                          Case{"devil goal, angel", true, false, true, true},
                          Case{"angel goal, angel", true, true, true, false},
                          Case{"angel goal, devil", true, true, false, true}}) {
        SCOPED_TRACE(c.name);
        SwapRig rig;
        PlayerController& player = rig.AddPlayer();
        LevelManager& level = rig.Build("4");
        level.isGoalActive = c.preset;
        level.isAngel = c.presetAngel;
        // As the level controller does after each build: the root subscribes after the wall.
        level.SetPlayer(&player);
        // The item is given the side the level is laid out for, by the same rule that the cases
        // follow.
        rig.AddItem("item", {0, 0, 3}, &level.Owner(), !c.preset || c.presetAngel);
        rig.Step();
        ASSERT_EQ(rig.wall->swapList.size(), 1u);

        // Both the wall and the level root react to this event, and the root overwrites the goal.
        // The wall has to run first, otherwise it would see the new choice as the preset and find
        // nothing to swap.
        WallTriggerEventSender::ForceTrigger(c.choice);
        // The root's own handler still ran after the wall read its preset goal.
        EXPECT_TRUE(level.isGoalActive);
        EXPECT_EQ(level.isAngel, c.choice);
        rig.Step(3);
        EXPECT_EQ(!SwapProbe::hidden.empty(), c.swaps);
        const std::vector<std::string> hook = HookLines(*rig.log);
        ASSERT_FALSE(hook.empty()) << "the hook runs in both cases";
        EXPECT_THAT(hook.front(), ::testing::StartsWith(std::string(SwapWall::HookLine) + (c.choice ? " (angel)" : " (devil)")));
        EXPECT_TRUE(rig.wall->swapList.empty() || !c.swaps) << "a swap empties the list";
    }
}

TEST(SwapWall, NearestFirstWithAnEndOfFrameWaitAfterItemsAndGeysers0_20_40) {
    SwapRig rig;
    constexpr int kItems = 45;
    constexpr int kGeysers = 22;
    // Registered in an order unrelated to their distances (17 and 45 are coprime).
    for (int i = 0; i < kItems; ++i) {
        const int k = (i * 17 + 7) % kItems;
        // Distances grow with k (1, 3, 5, ...), so the number in the name is also the rank in the
        // expected swap order.
        rig.AddItem("item" + std::to_string(k), At(2.0f * k + 1, k));
    }
    // Added from the farthest to the nearest, so the geysers too come out right only if they are
    // sorted.
    for (int k = kGeysers - 1; k >= 0; --k) rig.AddGeyser("geyser" + std::to_string(k), At(3.0f * k + 2, k + 5));
    rig.Step();
    ASSERT_EQ(rig.wall->swapList.size(), static_cast<size_t>(kItems));
    ASSERT_EQ(rig.wall->swapListGayser.size(), static_cast<size_t>(kGeysers));

    rig.log->Clear();
    // The wait comes after indices 0, 20 and 40 of the items and 0 and 20 of the geysers. The call
    // itself swaps item 0; the following frames take items 1-20, items 21-40, items 41-44 with
    // geyser 0, geysers 1-20, and at last geyser 21 and the hook.
    rig.wall->SelectSide(false);
    EXPECT_TRUE(rig.wall->IsSwapping());
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(Names("item", 0, 1))) << "item 0, then the end of the frame";
    rig.Step();
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(Names("item", 0, 21)));
    rig.Step();
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(Names("item", 0, 41)));
    rig.Step();
    std::vector<std::string> expected = Names("item", 0, kItems);
    expected.push_back("geyser0");
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(expected)) << "the last items and geyser 0";
    rig.Step();
    for (const std::string& name : Names("geyser", 1, 21)) expected.push_back(name);
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(expected));
    EXPECT_TRUE(HookLines(*rig.log).empty()) << "the hook waits for the last geyser";
    rig.Step();
    expected.push_back("geyser21");
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(expected));
    EXPECT_FALSE(rig.wall->IsSwapping());
    EXPECT_TRUE(rig.wall->swapList.empty());
    EXPECT_TRUE(rig.wall->swapListGayser.empty());
    // Ends at "over " because what follows reports how long the swap took and can vary.
    EXPECT_TRUE(Logged(*rig.log, "SwapWall: swapped 45 items and 22 geysers over "));
    EXPECT_THAT(HookLines(*rig.log), ::testing::Contains(::testing::StartsWith(std::string(SwapWall::HookLine) + " (devil)")));
    EXPECT_EQ(engine::FindAll<GayserSwapper>().size(), 0u) << "the devil geysers carry no swapper";
    EXPECT_EQ(rig.log->Count(engine::LogLevel::Warning), 0u);
}

TEST(SwapWall, SwappersCreatedWithinTwoSecondsOfTheHookAreNotRegistered) {
    SwapRig rig;
    rig.AddItem("first", {0, 0, 1});
    rig.Step();
    rig.wall->SelectSide(false);
    rig.Step();
    ASSERT_FALSE(rig.wall->IsSwapping());
    ASSERT_FALSE(HookLines(*rig.log).empty());

    rig.AddItem("early", {0, 0, 2});
    rig.AddGeyser("earlyGeyser", {0, 0, 3});
    rig.Step(60); // 1 s of game time
    EXPECT_TRUE(rig.wall->swapList.empty());
    EXPECT_TRUE(rig.wall->swapListGayser.empty());
    EXPECT_FALSE(rig.wall->IsRegistering());

    // 60 + 61 frames of a sixtieth of a second are just over 2 s.
    rig.Step(61); // past 2 s
    EXPECT_TRUE(rig.wall->IsRegistering());
    rig.AddItem("late", {0, 0, 4});
    rig.AddGeyser("lateGeyser", {0, 0, 5});
    rig.Step();
    // The list holds the late item alone: what was created during the pause is not picked up
    // afterwards.
    ASSERT_EQ(rig.wall->swapList.size(), 1u);
    EXPECT_EQ(rig.wall->swapList[0]->Owner().Name(), "late");
    ASSERT_EQ(rig.wall->swapListGayser.size(), 1u);
    EXPECT_EQ(rig.wall->swapListGayser[0]->Owner().Name(), "lateGeyser");
}

// A run that ends while scaled time stands still (debug console, offline pause) rebuilds the
// level before the pause after the swap is over: its items must still register, and once.
TEST(SwapWall, ARunEndTurnsTheRegistrationBackOnAtOnceAndThePendingStepAddsNoSecondOne) {
    SwapRig rig;
    rig.AddItem("first", {0, 0, 1});
    rig.Step();
    rig.wall->SelectSide(false);
    rig.Step();
    // The two second wait counts scaled time. At scale 0 the 30 frames do not bring it closer to
    // its end, so registration stays off.
    engine::Time::SetScale(0);
    rig.Step(30);
    ASSERT_FALSE(rig.wall->IsRegistering());

    rig.wall->ClearList(false);
    EXPECT_TRUE(rig.wall->IsRegistering());
    rig.AddItem("rebuilt", {0, 0, 2});
    rig.Step();
    ASSERT_EQ(rig.wall->swapList.size(), 1u) << "the new level's item registers during the pause";

    engine::Time::SetScale(1);
    // 150 frames are 2.5 s, so the wait left over from the swap ends in between. If it subscribed
    // the wall a second time, "next" would be listed twice and the count would be 3.
    rig.Step(150); // the pending step after 2 s of game time
    rig.AddItem("next", {0, 0, 3});
    rig.Step();
    EXPECT_EQ(rig.wall->swapList.size(), 2u) << "one registration per item";
    engine::Time::SetScale(1);
}

// Items closer than one unit to each other: sorted by their exact distances, and items at the
// same distance in registration order. Many items, so the sort runs its full algorithm.
TEST(SwapWall, ItemsWithinOneUnitAreSwappedInOrderOfDistance) {
    SwapRig rig;
    constexpr int kItems = 300;
    engine::SubtractiveRandom random(11);
    std::vector<float> distances;
    // Gives distances from 5.000 to 5.999 in steps of 0.001. An order that looked at whole units
    // would treat them nearly all alike.
    for (int k = 0; k < kItems; ++k) distances.push_back(static_cast<float>(random.Next(1000)) / 1000.0f + 5.0f);
    for (int k = 0; k < kItems; ++k) rig.AddItem("item" + std::to_string(k), At(distances[static_cast<size_t>(k)], k));
    rig.Step();
    ASSERT_EQ(rig.wall->swapList.size(), static_cast<size_t>(kItems));

    std::vector<int> order(kItems);
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> exact;
    // Measured from the real position rather than taken from `distances`, because rounding in At()
    // can order two nearly equal items differently.
    for (int k = 0; k < kItems; ++k) exact.push_back(At(distances[static_cast<size_t>(k)], k).Length());
    // A stable sort leaves equal distances in index order, which is the order in which the items
    // registered.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return exact[static_cast<size_t>(a)] < exact[static_cast<size_t>(b)]; });
    std::vector<std::string> expected;
    for (int k : order) expected.push_back("item" + std::to_string(k));

    rig.wall->SelectSide(false);
    // With a wait after every twentieth item, 300 items need 15 frames, so 20 are enough.
    rig.Step(20);
    EXPECT_FALSE(rig.wall->IsSwapping());
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray(expected));
}

TEST(SwapWall, AFailingSwapIsLoggedAndTheRestOfTheLevelStillSwaps) {
    SwapRig rig;
    rig.AddItem("near", {0, 0, 1});
    Game::CollectableSwapper& faulty = rig.AddItem("faulty", {0, 0, 2});
    rig.AddItem("far", {0, 0, 3});
    rig.AddGeyser("geyser", {0, 0, 4});
    // Its counterpart is a copy whose spawn fails.
    engine::Object& source = engine::Object::Create("FaultySource");
    source.AddComponent<BrittleCopy>();
    // Replaces the ready counterpart by a source to copy. Together with the flag below, the swap
    // has to spawn it, and that is where the exception arises.
    faulty.opposite = engine::Ref<engine::Object>(&source);
    faulty.justActivateTheOpposite = false;
    rig.Step();

    // Raised after the setup and lowered right after the swap, so that nothing but the swap is
    // affected.
    Brittle::failing = true;
    rig.log->Clear();
    rig.wall->SelectSide(false);
    rig.Step(3);
    Brittle::failing = false;
    EXPECT_EQ(rig.log->Count(engine::LogLevel::Exception), 1u);
    // "faulty" is missing: its counterpart could not be made, so the item itself stays visible,
    // while the farther ones are still swapped.
    EXPECT_THAT(SwapProbe::hidden, ElementsAreArray({"near", "far", "geyser"}));
    EXPECT_FALSE(HookLines(*rig.log).empty()) << "the hook still runs";
    // More than 2 s of game time, after which registration must be on again in spite of the
    // failure.
    rig.Step(121);
    EXPECT_TRUE(rig.wall->IsRegistering()) << "and later levels still register";
}

// A pickup set used in the store while the menu shows re-places the stages' pickups after the
// first copies registered: the replaced ones are gone when the devil side is chosen.
TEST(SwapWall, PickupsReplacedInTheMenuAreSkippedByTheDevilSwap) {
    SwapRig rig;
    auto& store = engine::Object::Create("Store").AddComponent<StoreManager>();
    store.storePageInfos.push_back({"CollectibleItemData", Load<StorePage>("Swap/PickupPage")});
    store.LoadStore();
    PlayerController& player = rig.AddPlayer();
    LevelManager& level = rig.Build("4, 4");
    level.SetPlayer(&player);
    rig.Step();
    // Two stages with two replaced placeholders each.
    ASSERT_EQ(rig.wall->swapList.size(), 4u);

    auto* set = store.GetSelectedItem<CollectibleItemData>();
    ASSERT_NE(set, nullptr);
    // Using the set again places four new pickups and destroys the old ones. The list keeps the
    // dead entries, which now compare equal to null, so it grows to 8 with 4 of them live.
    StorePanel::OnUseItem.Raise(set);
    rig.Step();
    ASSERT_EQ(rig.wall->swapList.size(), 8u);
    EXPECT_EQ(std::count(rig.wall->swapList.begin(), rig.wall->swapList.end(), nullptr), 4);

    rig.log->Clear();
    WallTriggerEventSender::ForceTrigger(false);
    EXPECT_TRUE(Logged(*rig.log, "SwapWall: side devil, swapping 4 items and 0 geysers"));
    rig.Step(3);
    EXPECT_EQ(rig.log->Count(engine::LogLevel::Exception), 0u);
    EXPECT_TRUE(rig.log->IsQuiet());
    // Each live pickup hidden once, its counterpart of the set in its place.
    size_t hidden = 0;
    size_t shown = 0;
    // Inactive objects have to be included, since the swapped pickups stay in the level but are
    // hidden.
    for (CollectibleObject* item : level.Owner().GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive)) {
        if (item->Owner().Name() != "SwapGood" && item->Owner().Name() != "SwapBad") continue;
        (item->Owner().IsActiveInHierarchy() ? shown : hidden) += 1;
    }
    EXPECT_EQ(hidden, 4u);
    EXPECT_EQ(shown, 4u);
}

TEST(GayserSwapper, TheOtherSidesGeyserTakesThePlaceAndTheGeyserIsHidden) {
    SwapRig rig;
    engine::Object& stage = engine::Object::Create("Stage");
    // The parent is moved away from the origin so that local and world values differ: the geyser
    // is at x = 1 locally but at 11 in the world. The copy must take over the local ones.
    stage.SetPosition({10, 0, 0});
    GayserSwapper& swapper = rig.AddGeyser("AngelGeyser", {});
    swapper.Owner().SetParent(&stage);
    swapper.Owner().SetLocalPosition({1, 0, 3});
    swapper.Owner().SetLocalEulerAngles({0, 90, 0});
    swapper.Owner().SetLocalScale({2, 2, 2});
    rig.Step();

    swapper.CreateOpposite();
    EXPECT_FALSE(swapper.Owner().IsActiveSelf());
    engine::Object* copy = stage.FindChild("DevilGeyser");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->LocalPosition(), engine::Vector3(1, 0, 3));
    EXPECT_NEAR(copy->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->LocalScale(), engine::Vector3(2, 2, 2));
    // The child shows that the whole template was spawned and not just its root.
    EXPECT_NE(copy->FindChild("Jet"), nullptr);

    GayserSwapper& bare = rig.AddGeyser("Bare", {0, 0, 9});
    bare.opposite = nullptr;
    rig.Step();
    rig.log->Clear();
    bare.CreateOpposite();
    EXPECT_TRUE(bare.Owner().IsActiveSelf()) << "without a counterpart the geyser stays";
    EXPECT_TRUE(rig.log->Contains(engine::LogLevel::Warning, "GayserSwapper on 'Bare': no other-side geyser to swap to"));
}

TEST(GayserSwapper, TheOppositeKeepsTheFirstDelayOfTheGeyserItReplaces) {
    if (engine::TypeRegistry::Find(GayserSwapper::GayserControllerType) == nullptr)
        GTEST_SKIP() << "no geyser controller in this build";
    SwapRig rig;
    engine::Object& stage = engine::Object::Create("Stage");
    engine::Object& geyser = engine::Spawn(Load<engine::Template>("Swap/TimedAngelGeyser")->Root(), &stage);
    auto& swapper = geyser.AddComponent<GayserSwapper>();
    swapper.opposite = Load<engine::Template>("Swap/TimedDevilGeyser");
    rig.Step();
    // The old controller has to be found before the swap, because the delay is carried over from
    // it.
    ASSERT_NE(swapper.oldGayser, nullptr);

    swapper.CreateOpposite();
    const engine::Object* copy = stage.FindChild("TimedDevilGeyser");
    ASSERT_NE(copy, nullptr);
    const engine::TypeInfo& type = *engine::TypeRegistry::Find(GayserSwapper::GayserControllerType);
    const engine::Component* controller = nullptr;
    // The controller is known here just by its registered type name, so the components are
    // compared through the type registry; derived types match as well.
    for (size_t i = 0; i < copy->ComponentCount(); ++i)
        if (copy->ComponentAt(i).Type().IsA(type)) controller = &copy->ComponentAt(i);
    ASSERT_NE(controller, nullptr);
    engine::JsonWriter out;
    // Without the class at hand the field is read through its registered writer and compared as
    // JSON text.
    type.FindField("firstDelay")->write(controller, out);
    EXPECT_EQ(out.Text(), "1.5");
}
