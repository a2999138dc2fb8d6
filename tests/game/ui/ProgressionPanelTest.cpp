// The character progression inside the shipped win panel, with the shipped store: the step per
// show and what is saved, the claim and the decline, a stored percent at the bar's end that
// cannot move the bar, and double taps.

#include "WinPanelRig.h"

#include "engine/core/Object.h"
#include "foundation/widgets/UnlockProgressWidget.h"
#include "game/store/CustomizableItemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using UI::Panels::ProgressionPanel;
using WinTests::WinRig;

namespace {

// Counts the finishes and store saves of the progression inside a win rig. The stored percent and
// item id are static, so tests read them through StoreSave, not through the panel.
class ProgressionTest : public ::testing::Test {
protected:
    ProgressionTest() {
        progression().Finish.Add([this] { ++finishes; });
        rig.store->OnStoreSaved.Add([this] { ++saves; });
    }

    ProgressionPanel& progression() { return *rig.progression; }
    bool Shown(const engine::Ref<engine::Button>& button) const { return button->Owner().IsActiveSelf(); }
    bool ClaimOffered() { return Shown(progression().claimButton) && Shown(progression().noThanks); }

    // What the win panel does after its multiplier, with this stored percent.
    void ShowWith(float stored) {
        // The percent has to be written before ShowPanel, which reads it, adds the step and stores
        // the result.
        StoreSave::ProgressPercent = stored;
        ASSERT_TRUE(progression().ProgressionActive());
        progression().ShowPanel();
    }
    // A won run whose panel is on screen, so its buttons take taps.
    void OnTheWinPanel() {
        rig.Win(10);
        ASSERT_TRUE(rig.panel->IsShown());
    }
    // The win panel on screen with no run to end, so it stays there after a finish and every
    // later tap reaches the progression.
    void OnScreenWithoutARun() {
        rig.panel->ShowPanel();
        ASSERT_EQ(rig.State(), GameState::Menu);
    }
    // The bar filled and the buttons (or the finish) came.
    bool Settle() {
        // A finish from an earlier show also satisfies this condition, so a test that shows the
        // panel several times must reset finishes first.
        return rig.StepUntil([&] { return finishes > 0 || ClaimOffered(); });
    }

    WinRig rig;
    int finishes = 0;
    int saves = 0;
};

} // namespace

// The stored percent carries over from show to show: twelve steps of 8 reach 96, and the
// thirteenth would give 104, which fills the bar.
TEST_F(ProgressionTest, EachShowAddsEightPercentAndTheThirteenthFillsTheBar) {
    for (int show = 1; show <= 13; ++show) {
        SCOPED_TRACE(show);
        // Without this reset Settle would return at once from the second show on, before the bar
        // had moved.
        finishes = 0;
        ASSERT_TRUE(progression().ProgressionActive());
        progression().ShowPanel();
        EXPECT_FALSE(ClaimOffered()) << "the buttons wait for the fill";
        ASSERT_TRUE(Settle());
        if (show < 13) {
            EXPECT_FALSE(ClaimOffered());
            EXPECT_NEAR(StoreSave::ProgressPercent, 8.0f * static_cast<float>(show), 1e-3);
            EXPECT_NEAR(progression().progressWidget->FillAmount(), 0.08f * static_cast<float>(show), 1e-5);
        } else {
            EXPECT_TRUE(ClaimOffered());
            // The store keeps 96, not 100, so the item's progress is still there if the player
            // leaves without claiming.
            EXPECT_NEAR(StoreSave::ProgressPercent, 96, 1e-3) << "a full bar is not saved";
            EXPECT_FLOAT_EQ(progression().progressWidget->FillAmount(), 1);
            EXPECT_EQ(finishes, 0);
        }
    }
}

// A plain test instead of the fixture, because every case needs its own rig and panel.
TEST(ProgressionPanel, TheStoredPercentDecidesTheBarAndWhatIsSaved) {
    struct Case {
        const char* name;
        float stored;
        bool full;
        float saved;
        bool atOnce; // the bar cannot move: no fill event will come
    };
    // The step adds 8 and the result is held between 0 and 100. So 93 becomes 101, is cut to 100
    // and counts as full, while -8 becomes 0 and -50 is raised to 0. A full result leaves the
    // stored value as it was, even 250. With 100, 250, -8 and -50 the bar starts and ends at the
    // same place, whereas 99.5 still has half a percent to move.
    const Case cases[] = {
        {"fresh", 0, false, 8, false},
        {"half", 50, false, 58, false},
        {"96 fills", 96, true, 96, false},
        {"93 is clamped", 93, true, 93, false},
        {"99.5 counts as full", 99.5f, true, 99.5f, false},
        {"a stored 100", 100, true, 100, true},
        {"past the end", 250, true, 250, true},
        {"minus 8", -8, false, 0, true},
        {"far below", -50, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinRig fresh;
        ProgressionPanel& panel = *fresh.progression;
        int finished = 0;
        panel.Finish.Add([&] { ++finished; });
        // Written after the rig is built, so nothing the rig sets up can replace the value under
        // test.
        StoreSave::ProgressPercent = c.stored;
        ASSERT_TRUE(panel.ProgressionActive());
        panel.ShowPanel();
        const bool offered = panel.claimButton->Owner().IsActiveSelf() && panel.noThanks->Owner().IsActiveSelf();
        EXPECT_EQ(offered, c.full && c.atOnce) << "offered in the show itself only when the bar cannot move";
        EXPECT_EQ(panel.IsFull(), c.full);
        EXPECT_FLOAT_EQ(StoreSave::ProgressPercent, c.saved);

        // Either outcome ends the wait. The cases where the bar cannot move matter most: no fill
        // event arrives, so the panel has to go on without one.
        ASSERT_TRUE(fresh.StepUntil([&] {
            return finished > 0 || (panel.claimButton->Owner().IsActiveSelf() && panel.noThanks->Owner().IsActiveSelf());
        })) << "the level would wait for ever";
        // A full bar does not finish by itself; it waits for the player to claim or decline.
        EXPECT_EQ(finished, c.full ? 0 : 1);
        EXPECT_FALSE(panel.continueButton->Owner().IsActiveSelf()) << "nothing shows continue";
    }
}

TEST_F(ProgressionTest, ANotFullBarFinishesOneRealSecondAfterTheFill) {
    ShowWith(0);
    auto& widget = *progression().progressWidget;
    // Waits for the bar to reach its target of 0.08, so the steps after it measure the pause and
    // not the fill.
    ASSERT_TRUE(rig.StepUntil([&] { return std::fabs(widget.FillAmount() - 0.08f) < 1e-6f; }));
    // Scaled time stands still from here on, so a pause counted in game time would not end and the
    // finish would not come.
    engine::Time::SetScale(0);
    rig.Step(3);
    EXPECT_EQ(finishes, 0);
    rig.Step(2);
    EXPECT_EQ(finishes, 1);
    // More steps show that the finish is raised once and not repeated.
    rig.Step(10);
    EXPECT_EQ(finishes, 1);
}

TEST_F(ProgressionTest, AWatchedClaimUnlocksTheItemAndMovesTheProgressionOn) {
    OnTheWinPanel();
    rig.RewardedVideos(true);
    ShowWith(96);
    // Taken before the claim, because the claim moves the progression on and the panel's current
    // item may change.
    CustomizableItemData* item = progression().ItemData();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ClaimOffered());
    progression().claimButton->Tap();
    const auto shows = rig.Sdk().CallsOf("ShowRewardedVideo");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].arguments.at(0), "ClaimSkin");
    // One step lets the scripted reply arrive; the unlock follows from the reply and not from the
    // tap.
    rig.Step();
    EXPECT_TRUE(item->IsUnlocked);
    EXPECT_NE(std::find(StoreSave::UnlockedStoreItemIds.begin(), StoreSave::UnlockedStoreItemIds.end(), item->id),
              StoreSave::UnlockedStoreItemIds.end());
    EXPECT_NE(StoreSave::ProgressItemId, item->id);
    // The next item starts from nothing: the 96 belonged to the item just unlocked.
    EXPECT_EQ(StoreSave::ProgressPercent, 0);
    const auto events = rig.Sdk().CallsOf("TrackCustomEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].arguments.at(0), "Rewarded:UnlockItem");
    EXPECT_FALSE(Shown(progression().noThanks));
    EXPECT_TRUE(progression().unlockAnimation->isEnabled) << "the unlock animation plays";

    // Read before the wait, so that exactly one menu entry can be tied to the finish.
    const int menus = rig.MenuEntries();
    rig.Step(10);
    EXPECT_EQ(finishes, 0) << "three real seconds for the unlock";
    rig.Step(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(rig.State(), GameState::Menu);
    EXPECT_EQ(rig.MenuEntries(), menus + 1);
}

TEST_F(ProgressionTest, AClaimWithoutAVideoKeepsTheFullBarForNextTime) {
    OnScreenWithoutARun();
    ShowWith(96);
    ASSERT_TRUE(Settle());
    // The decline takes taps some time after it appears. Waiting for that here makes sure that its
    // later tap is refused because of the finish and not because it was still fading in.
    ASSERT_TRUE(rig.StepUntil([&] { return progression().noThanks->IsInteractable(); }));
    const std::string id = progression().ItemData()->id;
    progression().claimButton->Tap();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rig.Sdk().CallsOf("ShowRewardedVideo").empty());
    EXPECT_EQ(StoreSave::ProgressItemId, id);
    // With 96 kept, the next show adds 8 again, reaches the end of the bar and offers the same
    // item.
    EXPECT_FLOAT_EQ(StoreSave::ProgressPercent, 96);
    EXPECT_FALSE(progression().ItemData()->IsUnlocked);

    progression().noThanks->Tap();
    EXPECT_EQ(finishes, 1) << "one finish per show";
    EXPECT_EQ(StoreSave::ProgressItemId, id) << "the decline after the finish is refused";
}

TEST_F(ProgressionTest, ASecondClaimTapWhileTheVideoRunsIsRefused) {
    OnTheWinPanel();
    // The reply is withheld until the test releases it, which holds the panel in the state where
    // the video is running.
    rig.RewardedVideos(true, engine::ScriptedReply::Never());
    ShowWith(96);
    ASSERT_TRUE(Settle());
    rig.Step(8); // the decline's fade-in
    progression().claimButton->Tap();
    progression().claimButton->Tap();
    // The decline has finished fading in by now, so it is the running video that makes the panel
    // refuse it.
    progression().noThanks->Tap();
    EXPECT_EQ(rig.Sdk().CallsOf("ShowRewardedVideo").size(), 1u);
    EXPECT_FALSE(progression().claimButton->Interactable());
    EXPECT_FALSE(progression().continueButton->Interactable());
    EXPECT_FALSE(progression().noThanks->Interactable());
    EXPECT_TRUE(StoreSave::ProgressItemId.has_value()) << "the decline did not give the item up";
    EXPECT_EQ(finishes, 0);

    const int menus = rig.MenuEntries();
    // The withheld reply now arrives as watched. The 14 steps equal the 1, 10 and 3 that the
    // watched claim above needs to reach its finish.
    rig.Sdk().CompleteWithheld(true);
    rig.Step(14);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(rig.MenuEntries(), menus + 1) << "the level ends once";
}

TEST_F(ProgressionTest, ADoubleDeclineGivesTheItemUpOnceAndFinishesOnce) {
    OnScreenWithoutARun();
    // A video is available, so the claim tap after the declines would show one if the panel still
    // accepted it.
    rig.RewardedVideos(true);
    ShowWith(96);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rig.StepUntil([&] { return progression().noThanks->IsInteractable(); }));
    // Saves made by the show itself are left out; the count covers the taps alone.
    saves = 0;
    progression().noThanks->Tap();
    progression().noThanks->Tap();
    progression().claimButton->Tap();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(saves, 1) << "one ProgressCompleted";
    // Declining gives up both the item and its percent, unlike a claim without a video, which
    // keeps them.
    EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
    EXPECT_EQ(StoreSave::ProgressPercent, 0);
    EXPECT_TRUE(rig.Sdk().CallsOf("ShowRewardedVideo").empty());
}

TEST_F(ProgressionTest, ADeclineEndsTheWonLevelOnce) {
    OnTheWinPanel();
    ShowWith(96);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rig.StepUntil([&] { return progression().noThanks->IsInteractable(); }));
    const int menus = rig.MenuEntries();
    progression().noThanks->Tap();
    EXPECT_EQ(rig.State(), GameState::Menu);
    // The state is already the menu, so a second accepted decline would end the level again and
    // add another menu entry.
    progression().noThanks->Tap();
    rig.Step(10);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(rig.MenuEntries(), menus + 1);
}

TEST_F(ProgressionTest, AStoredPercentThatIsNotANumberShowsFromZero) {
    // Comparisons with NaN are false, so a limit of 0 to 100 made of plain comparisons would let
    // it through. It has to count as 0 instead, and the step then stores 8.
    ShowWith(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(StoreSave::ProgressPercent, 8, 1e-4);
    // The replacement is reported exactly once, as a warning.
    EXPECT_EQ(rig.shell.log.Count(engine::LogLevel::Warning), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finishes, 1);
}
