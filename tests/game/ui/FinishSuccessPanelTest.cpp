// The win panel on the shipped UI: what it shows for each side, the coin-burst split of its
// payout, the count-up on game time against the hand-over on real time, and the end of the
// level with and without a progression to show.

#include "WinPanelRig.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "game/wallet/Coin.h"
#include "game/wallet/CoinBurst.h"

#include <gtest/gtest.h>

using Pellarin::Utilities::DynamicSettings;
using WinTests::Flights;
using WinTests::WinRig;

namespace {

std::string Text(const engine::Ref<engine::Label>& label) { return label->Text(); }

} // namespace

TEST(CoinBurst, TheSplitOfAPayout) {
    struct Case {
        int32_t amount;
        // Number of icons, coins for each icon, and the coins left over: 492 is 49 icons of 10
        // with 2 left, and in every row icons times coins plus the rest gives the amount back.
        CoinBurst burst;
    };
    // The neighbours show where the coin size changes: 100 flies in fives and 101 in tens, 500 in
    // tens and 501 in twenties. 2500 goes as 100 icons of 25, where twenties would need 125. The
    // amounts 3, 0 and -40 go as a single icon holding the whole amount.
    const Case cases[] = {
        {30, {6, 5, 0}},     {360, {36, 10, 0}}, {492, {49, 10, 2}}, {101, {10, 10, 1}},
        {2500, {100, 25, 0}}, {3, {1, 3, 0}},     {0, {1, 0, 0}},     {100, {20, 5, 0}},
        {500, {50, 10, 0}},  {501, {25, 20, 1}}, {-40, {1, -40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CoinBurst::Split(c.amount), c.burst);
    }
}

TEST(FinishSuccessPanel, ShowingSetsTheSideTheCoinsAndStartsThePin) {
    for (const bool angel : {true, false}) {
        SCOPED_TRACE(angel ? "angel" : "devil");
        WinRig rig;
        // Stored before the win, so the strip is expected to show the wallet's 70 and not the 45
        // coins of this run.
        Coin::SetAngelCoin(70);
        rig.Win(45, angel);
        ASSERT_TRUE(rig.panel->IsShown());
        FinishSuccessPanel& panel = *rig.panel;
        EXPECT_EQ(panel.completePanel->Alpha(), 1.0f);
        EXPECT_TRUE(panel.completePanel->BlocksRaycasts());
        EXPECT_FALSE(rig.progression->IsShown());
        EXPECT_EQ(panel.angelBadge->IsEnabled(), angel);
        EXPECT_EQ(panel.devilBadge->IsEnabled(), !angel);
        EXPECT_EQ(panel.angelLevelCompletedIcon->IsActiveSelf(), angel);
        EXPECT_EQ(panel.devilLevelCompletedIcon->IsActiveSelf(), !angel);
        const auto& badge = angel ? panel.angelBadge : panel.devilBadge;
        EXPECT_EQ(panel.getButtonBadge->GetTexture(), badge->GetTexture());
        EXPECT_EQ(panel.rewardButtonBadge->GetTexture(), badge->GetTexture());
        EXPECT_EQ(Text(panel.moneyText), "45");
        EXPECT_EQ(Text(panel.getText), "45X");
        EXPECT_TRUE(rig.chart->IsSwinging());
        EXPECT_TRUE(panel.IsMultiplierActive());
        EXPECT_TRUE(rig.currency->IsShown());
        EXPECT_EQ(rig.currency->AngelCurrency()->CurrencyAmount(), 70);

        // The reward text follows the pin (held still here, so the poll and the pin agree).
        rig.chart->pin->speed = 0;
        rig.Step(2);
        // The multiplier is read after the steps, once the text has had time to catch up with the
        // still pin. At x4, for example, the text is 180X.
        const int32_t shown = rig.chart->GetMultiplier();
        EXPECT_EQ(Text(panel.rewardText), std::to_string(shown * 45) + "X");

        // Ending the level hides the panel and has to undo what showing it did, whichever side was
        // on.
        rig.shell.manager->FullyFinishGameplay();
        EXPECT_FALSE(panel.IsShown());
        EXPECT_FALSE(panel.angelLevelCompletedIcon->IsActiveSelf());
        EXPECT_FALSE(panel.devilLevelCompletedIcon->IsActiveSelf());
        EXPECT_FALSE(panel.angelLocalizedLevelCompleted->IsActiveSelf());
        EXPECT_FALSE(panel.devilLocalizedLevelCompleted->IsActiveSelf());
        EXPECT_FALSE(panel.IsMultiplierActive());
        EXPECT_FALSE(rig.currency->IsShown());
    }
}

TEST(FinishSuccessPanel, ThePayoutCountsUpThenFillsTheWalletWithItsBurstAndTheRemainder) {
    struct Case {
        const char* name;
        int32_t money;
        float pin;   // where the pin stops
        bool watch;  // the reward video, else no-thanks
        bool angel;
        bool light;
        int32_t total;
        std::vector<int> flights;
    };
    // Builds the expected flights: one entry for each icon and a last one for the remainder,
    // present even when it is 0. burst(6, 5, 0) is six fives and a 0.
    auto burst = [](int icons, int each, int remainder) {
        std::vector<int> flights(static_cast<size_t>(icons), each);
        flights.push_back(remainder);
        return flights;
    };
    // The pin only counts for a watched video: 3 degrees gives x8 and 45 becomes 360, -20 and 25
    // give x4 and 123 becomes 492, while a decline at 0 degrees, also x8, pays the plain amount.
    // The light device sends the 49 tens as one flight of 490 and the 2 after it.
    const Case cases[] = {
        {"30, no thanks", 30, 0, false, true, false, 30, burst(6, 5, 0)},
        {"45 x8", 45, 3, true, true, false, 360, burst(36, 10, 0)},
        {"123 x4", 123, -20, true, false, false, 492, burst(49, 10, 2)},
        {"101", 101, 0, false, true, false, 101, burst(10, 10, 1)},
        {"2500", 2500, 0, false, false, false, 2500, burst(100, 25, 0)},
        {"3", 3, 0, false, true, false, 3, burst(1, 3, 0)},
        {"0", 0, 0, false, true, false, 0, burst(1, 0, 0)},
        {"light device, 123 x4", 123, 25, true, true, true, 492, {490, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinRig rig(false);
        if (c.light) rig.shell.fps->SavedTestResultLight = DynamicSettings::TestResult::Failed;
        rig.RewardedVideos(true);
        // Different starting balances make a payment to the wrong side visible.
        Coin::SetAngelCoin(1000);
        Coin::SetDemonCoin(2000);
        rig.Win(c.money, c.angel);
        auto& counter = rig.Counter(c.angel);
        rig.WaitForNoThanks();
        rig.PinAt(c.pin);
        if (c.watch) rig.Reward().Tap();
        else rig.NoThanks().Tap();
        // The payout is settled here, but the coins reach the wallet only when the count-up ends.
        // Stopping between the two is what lets the test see the old balances.
        ASSERT_TRUE(rig.StepUntil([&] { return rig.panel->Payouts() == 1; }));
        const auto& payout = rig.panel->LastPayout();
        EXPECT_EQ(payout.isAngel, c.angel);
        EXPECT_EQ(payout.totalCoin, c.total);
        EXPECT_EQ(Coin::GetAngelCoin(), 1000) << "not before the count-up";
        EXPECT_EQ(Coin::GetDemonCoin(), 2000);

        ASSERT_TRUE(rig.StepUntil([&] { return rig.panel->IsPaid(); }));
        EXPECT_EQ(Text(rig.panel->moneyText), std::to_string(c.total));
        EXPECT_EQ(Coin::GetAngelCoin(), 1000 + (c.angel ? c.total : 0));
        EXPECT_EQ(Coin::GetDemonCoin(), 2000 + (c.angel ? 0 : c.total));
        EXPECT_EQ(Flights(counter), c.flights);
        EXPECT_EQ(rig.currency->CollectedMoney, c.money) << "the fly-ins leave the run's coins alone";
    }
}

TEST(FinishSuccessPanel, AfterADeclineTheRewardTextStillShowsThePinsValue) {
    WinRig rig(false);
    rig.Win(30);
    rig.WaitForNoThanks();
    // At 0 degrees the pin stands on x8, so 30 coins read 240X, although the decline earns x1 and
    // pays 30.
    rig.PinAt(0);
    rig.NoThanks().Tap();
    EXPECT_EQ(rig.panel->EarnedMultiplier(), 1);
    EXPECT_EQ(Text(rig.panel->rewardText), "240X");
    ASSERT_TRUE(rig.StepUntil([&] { return rig.panel->IsPaid(); }));
    EXPECT_EQ(rig.panel->LastPayout().totalCoin, 30);
}

TEST(FinishSuccessPanel, ARewardTapWithoutAVideoWaitsForTheDecline) {
    WinRig rig(false);
    rig.RewardedVideos(false);
    rig.Win(20);
    rig.WaitForNoThanks();
    rig.PinAt(0);
    // Without a video the tap stops the pin and does nothing else: no payout starts, the level
    // stays open and both buttons stay usable, so the decline is still the way out.
    rig.Reward().Tap();
    EXPECT_FALSE(rig.panel->IsMultiplierActive()) << "the pin stopped";
    rig.Step(20);
    EXPECT_EQ(rig.panel->Payouts(), 0);
    EXPECT_EQ(rig.State(), GameState::FinishSuccess);
    EXPECT_TRUE(rig.Reward().IsInteractable());
    EXPECT_TRUE(rig.NoThanks().IsInteractable());

    rig.NoThanks().Tap();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.panel->IsPaid(); }));
    EXPECT_EQ(rig.panel->EarnedMultiplier(), 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 20);
}

TEST(FinishSuccessPanel, WithoutAProgressionTheLevelEndsThreeRealSecondsAfterTheDecisionEvenWhenPaused) {
    WinRig rig(false);
    rig.Win(40);
    rig.WaitForNoThanks();
    const int menus = rig.MenuEntries();
    rig.NoThanks().Tap();
    // Game time stops right after the decision. The hand-over timer goes on and the count-up does
    // not, which tells the two clocks apart.
    engine::Time::SetScale(0);
    rig.Step(11);
    EXPECT_EQ(rig.State(), GameState::FinishSuccess);
    rig.Step(2);
    EXPECT_EQ(rig.State(), GameState::Menu) << "the hand-over counts real time";
    EXPECT_EQ(rig.MenuEntries(), menus + 1);
    EXPECT_FALSE(rig.panel->IsPaid()) << "the count-up waits for game time";
    EXPECT_EQ(Coin::GetAngelCoin(), 0);

    engine::Time::SetScale(1);
    // The level has ended by now, but the count-up resumes with game time and still pays.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.panel->IsPaid(); }));
    EXPECT_EQ(Coin::GetAngelCoin(), 40) << "hiding the panel does not cancel the payout";
    EXPECT_EQ(rig.MenuEntries(), menus + 1);
}

TEST(FinishSuccessPanel, ALevelAlreadyEndedIsNotEndedAgainByTheHandOver) {
    WinRig rig;
    rig.Win(40);
    rig.WaitForNoThanks();
    rig.NoThanks().Tap();
    // Ends the level while the hand-over is pending. The baselines are taken after this call, so
    // its own transition to the menu is not counted, and the 20 steps run past the moment when the
    // three seconds are over.
    rig.shell.manager->FullyFinishGameplay();
    const int menus = rig.MenuEntries();
    const size_t transitions = rig.shell.transitions.size();
    rig.Step(20);
    EXPECT_EQ(rig.shell.transitions.size(), transitions);
    EXPECT_EQ(rig.MenuEntries(), menus);
    EXPECT_FALSE(rig.progression->IsShown()) << "nothing handed over after the level ended";
}

TEST(FinishSuccessPanel, WithAProgressionTheHandOverShowsItAndItsFinishEndsTheLevelOnce) {
    WinRig rig;
    rig.Win(40);
    rig.WaitForNoThanks();
    rig.NoThanks().Tap();
    rig.Step(11);
    EXPECT_FALSE(rig.progression->IsShown());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.progression->IsShown(); }));
    EXPECT_EQ(rig.State(), GameState::FinishSuccess);
    // The content is made invisible and also closed to input; at alpha 0 alone it could still take
    // the taps meant for the progression.
    EXPECT_EQ(rig.panel->completePanel->Alpha(), 0.0f);
    EXPECT_FALSE(rig.panel->completePanel->Interactable());
    EXPECT_FALSE(rig.panel->completePanel->BlocksRaycasts());
    EXPECT_FALSE(rig.currency->IsShown());
    ASSERT_NE(rig.progression->ItemData(), nullptr);
    EXPECT_EQ(StoreSave::ProgressItemId, rig.progression->ItemData()->id);

    const int menus = rig.MenuEntries();
    // Nothing is tapped here: with the bar at 8 percent the progression closes by itself. The
    // further 20 steps check that its end and the hand-over do not both enter the menu.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.State() == GameState::Menu; }));
    EXPECT_NEAR(StoreSave::ProgressPercent, 8, 1e-4);
    rig.Step(20);
    EXPECT_EQ(rig.MenuEntries(), menus + 1);
}
