/*
 * Checks how a map prices, restores and saves bought levels, and how it plays its confetti. A map
 * is filled first and initialised afterwards, because Initialize() links the buildings to the map
 * whose multiplier their prices need. Saved levels are lists of pairs, with the building ID in x
 * and the level in y. These lists are static and outlive an engine, so they are cleared before a
 * test relies on them. The confetti tests step the engine in short frames and watch which systems
 * have started and how many haptics were felt.
 */
#include "game/meta/Map.h"

#include "MapRig.h"
#include "game/meta/MetaUpgradeSave.h"

#include "foundation/kit/HapticController.h"
#include "foundation/utilities/SaveManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using MetaUpgrade::Building;
using MetaUpgrade::BuildingData;
using MetaUpgrade::Map;
using ::testing::ElementsAre;
using Pellarin::Utilities::SaveManager;

namespace {

using MetaTests::MakeBuilding;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Five buildings of two levels each, IDs 10..14.
Map FiveBuildingMap() {
    Map map;
    // Two prices mean two levels to buy, so a valid Level lies in 0..2, where 2 means complete.
    for (int32_t i = 0; i < 5; ++i) map.buildings.push_back(MakeBuilding(10 + i, {100, 200}));
    map.Initialize();
    return map;
}

std::vector<engine::Vector2Int> Pairs(std::initializer_list<std::pair<int32_t, int32_t>> pairs) {
    std::vector<engine::Vector2Int> list;
    for (auto [x, y] : pairs) list.emplace_back(x, y);
    return list;
}

class MapDataTest : public ::testing::Test {
protected:
    // The save lists are static, so without this the pairs of an earlier test would still be
    // there. The engine member already exists when this body runs.
    MapDataTest() {
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
    }
    engine::Engine engine_;
};

} // namespace

TEST_F(MapDataTest, ThePriceOfTheNextLevelUsesTheMapMultiplier) {
    Map map;
    map.priceMultiplier = 2;
    map.buildings.push_back(MakeBuilding(1, {100, 250, 600}));
    map.Initialize();
    Building& building = map.buildings[0];

    struct Case {
        int32_t level;
        std::optional<int32_t> price;
    };
    // Level is the number of levels bought and also the index of the next price: at level 1 the
    // price is 250 x 2 = 500. At level 3 the three prices are used up, so there is no price and
    // the building is complete.
    for (const Case& c : {Case{0, 200}, Case{1, 500}, Case{2, 1200}, Case{3, std::nullopt}}) {
        building.Level = c.level;
        EXPECT_EQ(building.NextPrice(), c.price) << "level " << c.level;
        EXPECT_EQ(building.IsComplete(), !c.price.has_value()) << "level " << c.level;
    }
    EXPECT_TRUE(map.IsComplete());
    // Completion follows the current levels and is not remembered, so lowering a level makes the
    // map incomplete again.
    building.Level = 1;
    EXPECT_FALSE(map.IsComplete());
    // Valid indices are 0..2. PriceAt() throws past the end, where NextPrice() returns an empty
    // optional for the same level.
    EXPECT_THROW(building.PriceAt(3), engine::ArgumentError);
    EXPECT_THROW(MakeBuilding(2, {5}).PriceAt(0), engine::StateError); // not initialised: no map
}

TEST_F(MapDataTest, APriceThatDoesNotFit32BitsIsClampedNotWrapped) {
    struct Case {
        int32_t buyAmount;
        int32_t multiplier;
        int32_t price;
    };
    // 1,500,000,000 x 2 is 3,000,000,000, above the 32-bit limit of 2,147,483,647, so the limit is
    // returned. 1,073,741,823 x 2 is 2,147,483,646, one below the limit, and must come through
    // unchanged.
    for (const Case& c : {Case{1'500'000'000, 2, kMax}, Case{kMax, kMax, kMax}, Case{-1'500'000'000, 2, kMin},
                          Case{1'073'741'823, 2, 2'147'483'646}, Case{kMax, 1, kMax}, Case{0, kMax, 0}}) {
        EXPECT_EQ(MetaUpgrade::PriceOf(c.buyAmount, c.multiplier), c.price) << c.buyAmount << " x " << c.multiplier;
    }

    Map map;
    map.priceMultiplier = 3;
    map.buildings.push_back(MakeBuilding(1, {1'000'000'000}));
    map.Initialize();
    // The clamp holds on the way through the building too: 1,000,000,000 x 3 does not fit.
    EXPECT_EQ(map.buildings[0].NextPrice(), kMax);
}

TEST_F(MapDataTest, InitializeLinksTheBuildingsAndSwitchesReferencedPartsOff) {
    engine::Object& partA = engine::Object::Create("PartA");
    engine::Object& partB = engine::Object::Create("PartB");
    Map map;
    map.isByReference = true;
    Building building = MakeBuilding(7, {10, 20});
    building.buildings[0].buildingReference = &partA;
    building.buildings[1].buildingReference = &partB;
    building.Level = 1;
    building.ActivatedLevel = 0;
    // The list holds a copy, so the checks below read map.buildings[0] and not the local building.
    map.buildings.push_back(building);
    map.buildings.push_back(MakeBuilding(8, {10, 20, 30}));

    map.Initialize();

    EXPECT_EQ(map.buildings[0].GetMap(), &map);
    EXPECT_EQ(map.buildings[1].GetMap(), &map);
    EXPECT_EQ(map.buildings[0].maxLevel, 2);
    EXPECT_EQ(map.buildings[1].maxLevel, 3);
    EXPECT_TRUE(map.buildings[0].IsReferenced);
    EXPECT_FALSE(partA.IsActiveSelf());
    EXPECT_FALSE(partB.IsActiveSelf());
    // Bought levels are the restore's business, not the initialisation's.
    EXPECT_EQ(map.buildings[0].Level, 1);
    EXPECT_EQ(map.buildings[0].ActivatedLevel, 0);
    // Level is the index of the part as well: level 1 gives the second part. At level 2 both are
    // bought, no part is next and the result is null.
    EXPECT_EQ(map.buildings[0].ActiveBuilding(), engine::Ref<engine::Object>(&partB));
    map.buildings[0].Level = 2;
    EXPECT_EQ(map.buildings[0].ActiveBuilding(), nullptr);
}

TEST_F(MapDataTest, SetEnabledShowsAndHidesTheContainer) {
    engine::Object& container = engine::Object::Create("Heaven1");
    Map map;
    map.container = &container;
    map.SetEnabled(false);
    EXPECT_FALSE(container.IsActiveSelf());
    map.SetEnabled(true);
    EXPECT_TRUE(container.IsActiveSelf());
    // A map without a container throws here and does not ignore the call.
    EXPECT_THROW(Map{}.SetEnabled(true), engine::ReferenceError);
}

TEST_F(MapDataTest, RestoringTakesLevelsByPositionAndClampsThemToTheLevels) {
    // Here, levels is what the buildings get and after is what the list holds once restored. A
    // short list is padded with {ID, 0} pairs, but stored pairs are never corrected or cut: {10,
    // 3} stays in the list while the building gets level 2.
    struct Case {
        const char* name;
        std::vector<engine::Vector2Int> stored;
        std::vector<int32_t> levels;
        std::vector<engine::Vector2Int> after;
    };
    const std::vector<Case> cases = {
        {"an empty save", {}, {0, 0, 0, 0, 0}, Pairs({{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}})},
        {"a shorter list", Pairs({{10, 1}, {11, 2}, {12, 1}}), {1, 2, 1, 0, 0},
         Pairs({{10, 1}, {11, 2}, {12, 1}, {13, 0}, {14, 0}})},
        {"a longer list", Pairs({{10, 1}, {11, 0}, {12, 2}, {13, 0}, {14, 1}, {99, 5}, {98, 1}}), {1, 0, 2, 0, 1},
         Pairs({{10, 1}, {11, 0}, {12, 2}, {13, 0}, {14, 1}, {99, 5}, {98, 1}})},
        // x is never compared: a pair written for another building ID still restores by position.
        {"other IDs", Pairs({{77, 2}, {78, 1}, {79, 0}, {80, 0}, {81, 0}}), {2, 1, 0, 0, 0},
         Pairs({{77, 2}, {78, 1}, {79, 0}, {80, 0}, {81, 0}})},
        {"a level above the last", Pairs({{10, 3}, {11, kMax}, {12, 2}, {13, 0}, {14, 0}}), {2, 2, 2, 0, 0},
         Pairs({{10, 3}, {11, kMax}, {12, 2}, {13, 0}, {14, 0}})},
        {"a negative level", Pairs({{10, -1}, {11, kMin}, {12, 1}, {13, 0}, {14, 0}}), {0, 0, 1, 0, 0},
         Pairs({{10, -1}, {11, kMin}, {12, 1}, {13, 0}, {14, 0}})},
    };
    for (const Case& c : cases) {
        Map map = FiveBuildingMap();
        // Restoring may append to the list it is given, so it works on a copy of the case's data.
        std::vector<engine::Vector2Int> list = c.stored;
        MetaUpgrade::RestoreLevels(list, map);
        std::vector<int32_t> levels;
        for (const Building& building : map.buildings) levels.push_back(building.Level);
        EXPECT_EQ(levels, c.levels) << c.name;
        EXPECT_EQ(list, c.after) << c.name;
        // Clamping matters because the level indexes the prices. Any restored level must be one
        // that NextPrice() accepts.
        for (const Building& building : map.buildings)
            EXPECT_NO_THROW((void)building.NextPrice()) << c.name << ": building " << building.ID;
    }
}

TEST_F(MapDataTest, AClampedLevelIsLogged) {
    engine::LogCapture log;
    Map map = FiveBuildingMap();
    std::vector<engine::Vector2Int> list = Pairs({{10, 9}, {11, 1}});
    MetaUpgrade::RestoreLevels(list, map);
    // Level 9 is cut to 2 and warns once. Level 1 fits, and the pairs added for buildings 12 to 14
    // are not worth a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_THAT(log.Messages(), ::testing::Contains(::testing::HasSubstr("building 10")));
}

TEST_F(MapDataTest, TheSaveTextIsTheTwoListsOfPairs) {
    MetaUpgradeSave::UpgradeSaveAngel = Pairs({{11, 2}, {12, 0}});
    MetaUpgradeSave::UpgradeSaveDevil = Pairs({{21, 1}});
    SaveManager::SaveClass<MetaUpgradeSave>();
    // The key and the field names are part of the stored format, so renaming the class or its
    // lists changes what is written.
    EXPECT_EQ(engine::Prefs::GetString("MetaUpgradeSave"),
              R"({"UpgradeSaveAngel":[{"x":11,"y":2},{"x":12,"y":0}],"UpgradeSaveDevil":[{"x":21,"y":1}]})");
}

// Uses no fixture, since it needs two engines in turn on the same database file.
TEST(MapSaveTest, AFreshEngineReadsTheSaveBack) {
    const std::filesystem::path database =
        std::filesystem::temp_directory_path() / ("meta_save_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(database);
    engine::EngineSettings settings;
    settings.preferences = database;
    {
        engine::Engine engine(settings);
        MetaUpgradeSave::UpgradeSaveAngel = Pairs({{11, 2}, {12, 0}});
        MetaUpgradeSave::UpgradeSaveDevil = Pairs({{21, 1}});
        SaveManager::SaveClass<MetaUpgradeSave>();
    }
    // The static lists still hold the saved values. Without clearing them the checks would pass
    // even if loading did nothing.
    MetaUpgradeSave::UpgradeSaveAngel.clear();
    MetaUpgradeSave::UpgradeSaveDevil.clear();
    {
        engine::Engine engine(settings);
        SaveManager::LoadClass<MetaUpgradeSave>();
        EXPECT_EQ(MetaUpgradeSave::UpgradeSaveAngel, Pairs({{11, 2}, {12, 0}}));
        EXPECT_EQ(MetaUpgradeSave::UpgradeSaveDevil, Pairs({{21, 1}}));
    }
    std::filesystem::remove(database);
    // SQLite can leave these two companion files beside a database in write-ahead mode.
    std::filesystem::remove(database.string() + "-wal");
    std::filesystem::remove(database.string() + "-shm");
}

namespace {
// Hosts the confetti sequence, as the map system does.
struct ConfettiHost : engine::Component {};
} // namespace
ENGINE_TYPE(ConfettiHost, "Tests.ConfettiHost", engine::Component);

namespace {

// Four confetti systems side by side under one root, at z = 3, -1, 2, -1, and the haptics.
// On a phone whose haptic gap is below the confetti's, so every request is felt and counted.
class ConfettiTest : public ::testing::Test {
protected:
    // Static because it supplies the settings for engine_, which is built before the constructor
    // body runs.
    static engine::EngineSettings Phone() {
        engine::EngineSettings settings;
        settings.device.platform = engine::Platform::IPhone;
        return settings;
    }
    ConfettiTest() {
        engine::Object::Create("Haptics").AddComponent<Orvane::Kit::HapticController>();
        // Starts the count at zero, so Haptics() covers the pulses of this test alone.
        engine::Haptics::ClearPulses();
        host_ = &engine::Object::Create("MetaMap").AddComponent<ConfettiHost>();
        engine::Object& root = engine::Object::Create("Confetti");
        // Sorted by z the order is 1, 3, 2, 0. Systems 1 and 3 share z = -1, so the pair also
        // shows that ties keep the order of the children.
        const float zs[] = {3, -1, 2, -1};
        for (int i = 0; i < 4; ++i) {
            engine::Object& object = engine::Object::Create("Confetti" + std::to_string(i));
            object.SetParent(&root);
            object.SetLocalPosition({0, 0, zs[i]});
            engine::ParticleSystem& system = object.AddComponent<engine::ParticleSystem>();
            // Stopped and emptied, so a system seen playing later was started by PlayConfetti().
            system.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
            systems_.push_back(&system);
        }
        map_.confetti = &root;
        engine_.Step(0.01);
    }

    // Steps in 5 ms frames, noting the order in which the systems start and the haptics.
    void StepFor(double seconds) {
        // Adding 0.005 repeatedly gathers rounding errors. The small margin keeps a sum just under
        // the target from causing an extra frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.005) {
            engine_.Step(0.005);
            Note();
        }
    }
    // An index is added once, when its system is first seen playing. Systems that start within the
    // same frame are noted by index, so the frames must be shorter than the gap between starts.
    void Note() {
        for (size_t i = 0; i < systems_.size(); ++i)
            if (systems_[i]->IsPlaying() && std::find(order_.begin(), order_.end(), i) == order_.end())
                order_.push_back(i);
    }
    static int Haptics() { return engine::Haptics::Count(engine::HapticKind::MediumImpact); }

    // Declared first, so the engine exists before the other members and is destroyed after them.
    engine::Engine engine_{Phone()};
    Map map_;
    ConfettiHost* host_ = nullptr;
    std::vector<engine::ParticleSystem*> systems_;
    std::vector<size_t> order_;
};

} // namespace

TEST_F(ConfettiTest, PlaysInWorldZOrderWithAHapticEachThenResolves) {
    for (engine::ParticleSystem* system : systems_) ASSERT_FALSE(system->IsPlaying());
    engine::Promise<> played = map_.PlayConfetti(*host_);
    Note();
    EXPECT_THAT(order_, ElementsAre(1u)); // the first one plays inside the call
    // After 0.08 s the promise is still open, and by 0.12 s it has resolved, with all four systems
    // started.
    StepFor(0.08);
    EXPECT_FALSE(played.IsResolved());
    StepFor(0.04);
    EXPECT_TRUE(played.IsResolved());
    EXPECT_THAT(order_, ElementsAre(1u, 3u, 2u, 0u));
    EXPECT_EQ(Haptics(), 4);
}

TEST_F(ConfettiTest, StandsStillWhileGameTimeIsStopped) {
    engine::Time::SetScale(0);
    engine::Promise<> played = map_.PlayConfetti(*host_);
    // 200 frames pass without a second system starting. The first did start, because that happens
    // inside the call and needs no game time.
    StepFor(1.0);
    EXPECT_FALSE(played.IsResolved());
    EXPECT_THAT(order_, ElementsAre(1u));
    engine::Time::SetScale(1);
    StepFor(0.15);
    EXPECT_TRUE(played.IsResolved());
}

TEST_F(ConfettiTest, AMapWithoutConfettiResolvesAtOnce) {
    Map bare;
    // With no confetti root there is nothing to wait for, so a caller can chain on the promise
    // without checking first.
    EXPECT_TRUE(bare.PlayConfetti(*host_).IsResolved());
    EXPECT_EQ(Haptics(), 0);
}
