// The default tour and the store visit, played in-process through the panels as `play` plays
// them: every step outside the runs is a tap, and the transcript tells each one in order.

#include "ScenarioRig.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ScenarioTests::LinesInOrder;
using ScenarioTests::Play;
using ScenarioTests::PlayResult;

const std::string kTour = std::string(ASSETS_DIR) + "/runner/tour.json";

TEST(Tour, PlaysTheShellInOrder) {
    const PlayResult play = Play({"--plan", kTour});
    ASSERT_EQ(play.exitCode, 0) << play.failure;
    EXPECT_TRUE(LinesInOrder(play.transcript, {
        // 1. the settings
        R"(tap: MenuPanel settings button)", R"(settings: vibration on, stored 1)", R"(settings: sound off, stored 0)",
        R"(settings: sound on, stored 1)", R"(tap: SettingsPopup close button)",
        // 2. level 1 won, x8 watched and paid, the progression at 8 %
        R"(tap: MenuPanel start button)", R"(run: level 1 \(id 1\) started)",
        R"(run: coins as the HUD counts them: side choice 5, .*; run coins (\d+))",
        R"(panel: FinishSuccessPanel shown \(run coins \d+, angel\))", R"(tap: FinishSuccessPanel reward button \(aim x8)",
        R"(chart: pin stopped at -?\d+\.\d° \(x8\))", R"(chart: x8 earned)",
        R"(payout: 8 x \d+ = \d+ angel coins, \d+ icons of \d+ \+ \d+; wallet 0 -> \d+)",
        R"(progression: character_halo 0% -> 8%)", R"(state: FinishSuccess -> Menu)",
        // 3. level 2 lost three times: the countdown, the retry, the skip
        R"(run: level 2 \(id 2\) started)", R"(fail: message wrongTargetAngel, countdown 5 s)",
        R"(fail: left to the countdown)", R"(fail: countdown over, retrying)", R"(fail: retried by the countdown; level 2 -> 2)",
        R"(run: level 2 \(id 2\) started)", R"(tap: FinishFailPanel retry button)", R"(fail: retried; level 2 -> 2)",
        R"(run: level 2 \(id 2\) started)", R"(tap: FinishFailPanel skip button)",
        R"("placement":"PassLevel","result":"watched")", R"(fail: skipped with the video; level 2 -> 3)",
        // 4. the store: the random unlock, its roulette and purchase, then a selection elsewhere
        R"(tap: MenuPanel store button)", R"(panel: StorePanel shown)",
        R"(tap: StorePanel random-unlock angel button \(plan: a random unlock for 300 angel coins\))",
        R"(store: roulette over 3 locked cells: \d+ highlights, winner character_\w+)",
        R"(store: bought character_\w+ for 300 angel coins; wallet (\d+) -> \d+)", R"(store: character_\w+ selected \(OnUseItem\))",
        R"(tap: StorePanel tab Pets)", R"(tap: StorePanel cell pet_default)", R"(store: pet_default selected \(OnUseItem\))",
        R"(tap: StorePanel close button)", R"(panel: StorePanel hidden)",
        // 5. level 3 won, the multiplier declined
        R"(run: level 3 \(id 3\) started)", R"(tap: FinishSuccessPanel no-thanks button \(plan: decline the multiplier\))",
        R"(chart: x1 earned)", R"(payout: 1 x \d+ = \d+ angel coins)",
        // 6. the menu of level 4 and the summary
        R"(level: 'Level 4' \(level 4)",
        R"(stored: level 4, angel coins \d+, demon coins 0; store unlocked character_default pet_default collectible_books character_\w+, selected character_\w+ pet_default collectible_books, progress character_halo 16%; sound on, vibration on; games played 5)",
    }));
    // Every tap reached its button at the first try once the button could take it.
    EXPECT_FALSE(LinesInOrder(play.transcript, {R"(tap missed: .*covered)"}));
    EXPECT_FALSE(LinesInOrder(play.transcript, {R"(^\[\d+\] (Warning|Error))"}));
}

TEST(Tour, AStoreVisitWithoutCoinsBuysNothingAndCloses) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tour_store_broke";
    std::filesystem::create_directories(dir);
    const std::string plan = (dir / "plan.json").string();
    std::ofstream(plan) << R"({"runs":[{"menu":["store"],"run":"win"}]})";
    const PlayResult play = Play({"--plan", plan});
    ASSERT_EQ(play.exitCode, 0) << play.failure;
    EXPECT_TRUE(LinesInOrder(play.transcript, {
        R"(tap: MenuPanel store button)",
        R"(store: nothing affordable, no shown coin group with a locked item the wallet covers \(angel coins 0, demon coins 0\); closing)",
        R"(tap: StorePanel close button)", R"(panel: StorePanel hidden)", R"(tap: MenuPanel start button)",
    }));
    EXPECT_FALSE(LinesInOrder(play.transcript, {R"(store: bought)"}));
    EXPECT_FALSE(LinesInOrder(play.transcript, {R"(tap: StorePanel (random-unlock|tab|cell))"}));
}

} // namespace
