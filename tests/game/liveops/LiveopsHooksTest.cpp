// The live features' hooks that the shell reads before the features themselves exist: the
// per-level pickup sets, the stored answers of the chest room, the leaderboard and the sticker
// pack, and the storyline's load.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "game/liveops/ChangePickupsInLevelsController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/DynamicLeaderboardController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/liveops/StorylineController.h"
#include "game/store/CollectibleItemData.h"

#include <gtest/gtest.h>

using Orvane::Optimisation::ChangePickupsInLevels::ChangePickupsInLevelsController;

TEST(ChangePickupsInLevels, SetsAreWalkedInBlocksOfLevelsAndLooped) {
    engine::Engine engine;
    CollectibleItemData sets[3];
    auto& controller = engine::Object::Create("Pickups").AddComponent<ChangePickupsInLevelsController>();
    EXPECT_EQ(controller.GetPickupsForLevel(0), nullptr) << "no sets: nothing to give";
    // The three entries share one path, so the address alone tells them apart in the comparisons
    // below.
    for (auto& set : sets) controller.collectibles.emplace_back(&set, "Sets/Set");
    struct Case {
        int32_t level;
        int set;
    };
    // The cases fit blocks of five levels: 14 / 5 is 2, and 15 / 5 is 3, which wraps to set 0.
    // Negative levels give the last set. For -30, plain wrapping would give set 0, since -6 is a
    // multiple of 3, but set 2 is expected.
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{14, 2}, Case{15, 0}, Case{-1, 2}, Case{-30, 2}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(controller.GetPickupsForLevel(c.level), &sets[c.set]);
    }
    // The sets are still there, so the null result comes from the interval alone.
    controller.levelInterval = 0;
    EXPECT_EQ(controller.GetPickupsForLevel(7), nullptr) << "a zero interval is refused, not divided by";
}

TEST(LiveopsAnswers, TheStoredValuesDecideTheShellsChoices) {
    engine::Engine engine;
    auto& chestroom = engine::Object::Create("Chestroom").AddComponent<Orvane::Optimisation::Chestroom::ChestroomController>();
    auto& board = engine::Object::Create("Board")
                      .AddComponent<Orvane::Optimisation::DynamicLeaderboard::DynamicLeaderboardController>();
    auto& stickers = engine::Object::Create("Stickers").AddComponent<StickerCollectionsController>();

    EXPECT_EQ(chestroom.KeysCount(), 0);
    // Written straight to the stored values after the controller was created, so KeysCount has to
    // read them when called and not keep a copy from its start.
    engine::Prefs::SetInt("Orvane.Optimisation.Chestroom.chestroomKeysKey", 3);
    EXPECT_EQ(chestroom.KeysCount(), 3);

    EXPECT_FALSE(board.IsNumberOne()) << "a new player starts far down";
    engine::Prefs::SetInt("Orvane_DynamicLeaderboard_CurrentRank", 1);
    EXPECT_TRUE(board.IsNumberOne());

    EXPECT_FALSE(stickers.IsStickersPackReady());
    engine::Prefs::SetInt("Orvane.Optimisation.StickerCollections.StickerSPackReady", 7);
    EXPECT_TRUE(stickers.IsStickersPackReady()) << "any non-zero value is ready";
    stickers.SetStickerPackNotReady();
    EXPECT_FALSE(stickers.IsStickersPackReady());
}

TEST(Storyline, ALoadCompletesOnceAtTheNextFrame) {
    engine::Engine engine;
    auto& storyline = engine::Object::Create("Storyline").AddComponent<StorylineController>();
    int finishes = 0;
    storyline.LoadFinish.Add([&] { ++finishes; });
    storyline.Load();
    // A call during a running load must not start a second one. The state stays Loading until the
    // engine steps.
    storyline.Load();
    EXPECT_EQ(storyline.LoadState(), LoadStates::Loading);
    engine.Step(0.1);
    EXPECT_EQ(storyline.LoadState(), LoadStates::Loaded);
    // A load that has already finished must not raise the event again. The extra frame gives a
    // second completion time to appear, so three calls end in one finish.
    storyline.Load();
    engine.Step(0.1);
    EXPECT_EQ(finishes, 1);
}
