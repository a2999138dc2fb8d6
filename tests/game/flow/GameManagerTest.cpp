// The state machine on real components (hub, frame-rate test, gameplay and level controllers,
// the shipped UI template) with a scripted services backend.

#include "GameManagerRig.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"
#include "engine/services/Reachability.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/PickupEventsController.h"
#include "game/liveops/PopupReminderCityBuildingHook.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/liveops/StorylineController.h"
#include "game/offline/PlaneModeController.h"
#include "game/ui/LoadingPanel.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

using ShellTests::ShellRig;
using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Match3 = Orvane::Optimisation::Match3::Scripts::Match3Controller;
using PickupEvents = Orvane::Optimization::PickupEvents::Controller::PickupEventsController;
using Offline = Orvane::Distribution::PlaneModeController;

namespace {

// Stands in for the reminder feature: remembers the level numbers of the menu entries.
class RecordingReminder : public PopupReminderCityBuildingHook {
public:
    // The number received is zero-based: with level 4 stored, the recorded entry is 3.
    void OnEnterMainMenu(int32_t levelIndex) override { menuEnterLevels_.push_back(levelIndex); }
    const std::vector<int32_t>& MenuEnterLevels() const { return menuEnterLevels_; }

private:
    std::vector<int32_t> menuEnterLevels_;
};

} // namespace

// Registers the class under its base type, so a search for the reminder hook finds this one. The
// macro stands at global scope, which is why the unnamed namespace is closed before it and opened
// again below.
ENGINE_TYPE(RecordingReminder, "Tests.RecordingReminder", PopupReminderCityBuildingHook);

using Reminder = RecordingReminder;

namespace {

using Args = std::vector<std::string>;

// Drops everything but the arguments, so a whole call history can be compared with one nested
// list, including how many calls there were and in which order.
std::vector<Args> ArgsOf(const std::vector<engine::ScriptedServicesCall>& calls) {
    std::vector<Args> out;
    for (const auto& call : calls) out.push_back(call.arguments);
    return out;
}

using Transitions = std::vector<std::pair<GameState, GameState>>;

} // namespace

TEST(GameManagerMenuHooks, TheReminderIsCalledOnlyBehindItsFlag) {
    ShellRig rig(4);
    // The feature is in the scene but its flag stays off, so the empty record shows that the flag
    // decides and not the mere presence of the object.
    auto& reminder = rig.AddFeature<Reminder>();
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    EXPECT_TRUE(reminder.MenuEnterLevels().empty());
}

TEST(GameManagerMenuHooks, AMissingReminderIsLoggedAndSkipped) {
    ShellRig rig(4);
    // The opposite mix: flag on, no object. Start-up must still reach the menu and leave an error
    // that names both the flag and the missing type.
    rig.hub->generalConfig.reminderPopupCityBuilding = true;
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "GameManager: ReminderPopupCityBuilding is switched on but the "
                                                          "scene has no PopupReminderCityBuildingHook"));
}

TEST(GameManagerStartUp, LoadingAtTheFirstFrameThenMenuHooksAndTheFirstLevelAfterLoading) {
    // Level 4 is stored so that the one-based and the zero-based number, 4 and 3, can be told
    // apart in the checks below.
    ShellRig rig(4);
    rig.hub->generalConfig.match = true;
    rig.hub->generalConfig.clawMachine = true;
    rig.hub->generalConfig.storyline = true;
    rig.hub->generalConfig.pickupEvents = true;
    rig.hub->generalConfig.reminderPopupCityBuilding = true;
    rig.hub->stickerCollectionsConfig.stickerCollectionsActive = true;
    auto& match3 = rig.AddFeature<Match3>();
    auto& stickers = rig.AddFeature<StickerCollectionsController>();
    auto& claw = rig.AddFeature<Claw>();
    auto& storyline = rig.AddFeature<StorylineController>();
    auto& pickupEvents = rig.AddFeature<PickupEvents>();
    auto& reminder = rig.AddFeature<Reminder>();
    rig.Build();
    // The hooks run before the first level is built.
    std::vector<int32_t> hooksSeenAtLevelBuild;
    // Copies the hook counters at the moment a level is announced. A hook that ran too late would
    // leave a 0 in its place. The casts are needed because a braced list does not accept a
    // narrowing from size_t to int32_t.
    rig.gameplay->OnLevelChanged.Add([&](int32_t level) {
        hooksSeenAtLevelBuild = {level, claw.MenuOpens(), static_cast<int32_t>(storyline.MenuOpenLevels().size()),
                                 pickupEvents.MenuEnters(), static_cast<int32_t>(reminder.MenuEnterLevels().size())};
    });
    // Deliberately different from the 60 expected after loading, so that the later check proves
    // the manager sets the rate.
    engine::Time::SetTargetFrameRate(30);

    rig.Steps(1);
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Loading);
    EXPECT_FALSE(rig.manager->IsLoadingFinished());
    EXPECT_EQ(ArgsOf(rig.Calls("SetInterstitialAdsDisplayConditions")), (std::vector<Args>{{"30", "30", "3", "-1"}}));
    EXPECT_EQ(rig.Calls("HideCrossPromo").size(), 1u);
    EXPECT_EQ(match3.InitializeCalls(), 1);
    EXPECT_TRUE(stickers.IsInitialized());
    // The flag is on, yet the feature is still disabled during loading. It is switched on when
    // loading ends, as the check after the menu is reached shows.
    EXPECT_FALSE(pickupEvents.isEnabled);

    // Read after the first frame, when the loading state has just been entered. Three seconds are
    // twelve frames of 0.25 s, and the small tolerance below absorbs rounding in the subtraction.
    const double loadingShownAt = engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    EXPECT_GE(engine::Time::GameTimeAsDouble() - loadingShownAt, 3.0 - 1e-9) << "the loading panel's 3 s";
    EXPECT_EQ(rig.transitions, (Transitions{{GameState::None, GameState::Loading}, {GameState::Loading, GameState::Menu}}));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(rig.fps->MinRequiredFPS(), 25);
    EXPECT_FLOAT_EQ(rig.fps->TestDuration(), 10.0f);
    EXPECT_TRUE(pickupEvents.isEnabled);
    // Level 4 first, then one call for each of the four hooks, all made before the level was
    // announced.
    EXPECT_EQ(hooksSeenAtLevelBuild, (std::vector<int32_t>{4, 1, 1, 1, 1}));
    EXPECT_EQ(storyline.MenuOpenLevels(), std::vector<int32_t>{3}) << "the zero-based level number";
    EXPECT_EQ(reminder.MenuEnterLevels(), std::vector<int32_t>{3});
    // Reaching the menu for the first time must not count as a finished game.
    EXPECT_EQ(match3.GamesFinished(), 0);
}

TEST(GameManagerStartUp, WithTheFlagsOffNoFeatureIsCalled) {
    ShellRig rig;
    auto& match3 = rig.AddFeature<Match3>();
    auto& stickers = rig.AddFeature<StickerCollectionsController>();
    auto& claw = rig.AddFeature<Claw>();
    auto& pickupEvents = rig.AddFeature<PickupEvents>();
    // Set to true beforehand, so the false at the end shows that the manager wrote the flag's
    // value and did not just leave a default alone.
    pickupEvents.isEnabled = true;
    rig.Build();
    rig.ToMenu();
    // The test walks through every point where a feature could be called: loading, menu, menu
    // closed, run start and finish.
    rig.manager->OnMainMenuClosed();
    rig.StartAndFinish(true);
    // The counters cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(match3.InitializeCalls() + match3.GamesFinished(), 0);
    EXPECT_FALSE(stickers.IsInitialized());
    EXPECT_EQ(claw.MenuOpens() + claw.MenuHides(), 0);
    EXPECT_EQ(pickupEvents.MenuEnters() + pickupEvents.MenuExits(), 0);
    EXPECT_FALSE(pickupEvents.isEnabled) << "set from the flag when loading ends";
}

TEST(GameManagerRun, TheGameFinishedReportNamesTheLevelJustPlayed) {
    struct Case {
        bool success;
        GameState finish;
        int32_t storedAfter;
    };
    // Starting from level 7, a win stores 8 and a loss keeps 7. Each case builds its own rig, so
    // no state passes from one to the next.
    for (const Case& c : {Case{true, GameState::FinishSuccess, 8}, Case{false, GameState::FinishFail, 7}}) {
        SCOPED_TRACE(c.success);
        ShellRig rig(7);
        rig.hub->generalConfig.match = true;
        auto& match3 = rig.AddFeature<Match3>();
        rig.Build(false);
        rig.ToMenu();
        // The index is zero-based, so stored level 7 gives 6.
        EXPECT_EQ(rig.manager->CurrentLevelIndex(), 6);
        rig.StartAndFinish(c.success);
        EXPECT_EQ(ArgsOf(rig.Calls("OnGameStarted")), (std::vector<Args>{{"7"}}));
        // The level in the report is 7 in both cases. After a win the store already holds 8 by the
        // time this is checked, so a report that read the level after the raise would name the
        // wrong one.
        EXPECT_EQ(ArgsOf(rig.Calls("OnGameFinished")),
                  (std::vector<Args>{{c.success ? "true" : "false", "0", "7"}}));
        EXPECT_EQ(rig.manager->CurrentGameState(), c.finish);
        EXPECT_EQ(Save::LevelSaveData::GetLevel(), c.storedAfter);
        EXPECT_EQ(rig.manager->CurrentLevelIndex(), c.storedAfter - 1) << "follows the stored level at once";
        // The match feature counts a finished game whether it was won or lost.
        EXPECT_EQ(match3.GamesFinished(), 1);
    }
}

TEST(GameManagerRun, ASecondStartRequestStartsNothing) {
    ShellRig rig(2);
    rig.Build(false);
    rig.ToMenu();
    int started = 0;
    rig.gameplay->OnGameplayStarted.Add([&] { ++started; });
    // Drops the start-up transitions, so the comparison below covers nothing but the two start
    // requests.
    rig.transitions.clear();

    rig.manager->StartGameplay();
    rig.manager->StartGameplay(); // the HUD's start area after the start button
    // The second request arrives in the gameplay state and must be ignored. Otherwise listeners
    // and the services backend would see two starts for one run.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(rig.Calls("OnGameStarted").size(), 1u);
    EXPECT_EQ(rig.transitions, (Transitions{{GameState::Menu, GameState::Gameplay}}));

    // Nor from a finish state: only the menu starts a run.
    rig.gameplay->FinishGameplay(false);
    rig.manager->StartGameplay();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::FinishFail);
}

TEST(GameManagerAds, EveryMenuEntryAsksForTheBannerIncludingTheChestRoomExit) {
    for (bool showInMenu : {true, false}) {
        SCOPED_TRACE(showInMenu);
        ShellRig rig;
        rig.ads.bannerActive = true;
        rig.ads.showInMenu = showInMenu;
        rig.Build(false);
        rig.ToMenu();
        // With the first entry made by ToMenu, the chest room exit, the sticker video and the end
        // of the won run give four menu entries, and so four banner requests. Two of them happen
        // while the game is already in the menu.
        rig.manager->ChestroomFinish();
        rig.manager->StickerCollectionsVideoRewarded();
        rig.StartAndFinish(true);
        rig.manager->FullyFinishGameplay();
        // With the menu placement off no request is made, although banners as a whole are active.
        EXPECT_EQ(rig.Calls("ShowBanner").size(), showInMenu ? 4u : 0u);
        EXPECT_EQ(rig.Calls("HideBanner").size(), 1u) << "hidden at the run start (showInGameplay off)";
        EXPECT_EQ(rig.transitions.back(), std::make_pair(GameState::FinishSuccess, GameState::Menu));
    }
}

TEST(GameManagerAds, TheWinInterstitialHoldsTheWinPanelsUntilItCompletes) {
    ShellRig rig;
    rig.ads.interActive = true;
    rig.ads.finishLevelInter = true;
    rig.ads.retryLevelInter = true;
    rig.sdk->SetInterstitialAvailable(true);
    // The reply is held back until the test releases it, which makes the time between showing the
    // interstitial and its completion observable.
    rig.sdk->SetInterstitialReply(engine::ScriptedReply::Never());
    rig.Build(false);
    rig.ToMenu();
    int completions = 0;
    // The order matters to listeners: one that asks the manager during the event must still see
    // the interstitial as started.
    rig.manager->InterstitialComplete.Add([&] {
        ++completions;
        EXPECT_TRUE(rig.manager->IsInterstitialStarted()) << "raised before the flag drops";
    });

    rig.StartAndFinish(true);
    EXPECT_EQ(ArgsOf(rig.Calls("ShowInterstitial")), (std::vector<Args>{{"Interstitial", "applyConditions"}}));
    EXPECT_TRUE(rig.manager->IsInterstitialStarted());
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::FinishSuccess) << "the flow does not wait";
    rig.sdk->CompleteWithheld(true);
    // The released reply is delivered during a frame, so one has to run before the completion is
    // counted.
    rig.Steps(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(rig.manager->IsInterstitialStarted());

    // A lost level shows none; the retry shows one without waiting and rebuilds the same level.
    rig.manager->FullyFinishGameplay();
    rig.StartAndFinish(false);
    // Still the single call from the win, although the finish interstitial is switched on and one
    // is available.
    EXPECT_EQ(rig.Calls("ShowInterstitial").size(), 1u);
    rig.manager->RetryGameplay();
    EXPECT_EQ(rig.Calls("ShowInterstitial").size(), 2u);
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Menu);
    // The win raised the level from 1 to 2. The loss and the retry left it there.
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    EXPECT_FALSE(rig.manager->IsInterstitialStarted()) << "the retry's interstitial has no callback";
}

TEST(GameManagerExits, ASkipPassesTheLevelOnlyForACompletedVideo) {
    struct Case {
        const char* name;
        bool rewardedActive;
        bool available;
        bool watched;
        size_t videos;
        int32_t levelAfter;
    };
    // One row passes the level: the video was offered, shown and watched to the end. An unfinished
    // video is still counted as shown, while in the last two rows none is requested at all. In
    // every row the player ends up in the menu, so a missing video never blocks the way on.
    const Case cases[] = {
        {"watched", true, true, true, 1, 4},
        {"not watched", true, true, false, 1, 3},
        {"no video", true, false, true, 0, 3},
        {"rewarded off", false, true, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRig rig(3);
        rig.ads.rewardedActive = c.rewardedActive;
        rig.sdk->SetRewardedVideoAvailable(c.available);
        rig.sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(c.watched));
        rig.Build(false);
        rig.ToMenu();
        int levelsBuilt = 0;
        // Added after the menu is reached, so the first level is not counted. The single call
        // expected later is the level chosen by the skip itself.
        rig.gameplay->OnLevelChanged.Add([&](int32_t) { ++levelsBuilt; });
        rig.StartAndFinish(false);

        rig.manager->SkipLevel(false);
        rig.Steps(1); // the video's callback arrives at a delivery point
        // The count and value constructor repeats the entry c.videos times, so 0 gives an empty
        // list and 1 a single request for PassLevel.
        EXPECT_EQ(ArgsOf(rig.Calls("ShowRewardedVideo")), std::vector<Args>(c.videos, Args{"PassLevel"}));
        EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Menu);
        EXPECT_EQ(Save::LevelSaveData::GetLevel(), c.levelAfter);
        EXPECT_EQ(rig.levels->levelCount, c.levelAfter);
        EXPECT_EQ(levelsBuilt, 1);
        // The event belongs to a level that was really passed, so it appears when 3 became 4 and
        // in no other row.
        EXPECT_EQ(rig.Calls("TrackCustomEvent").size(), c.levelAfter == 4 ? 1u : 0u);
    }
}

TEST(GameManagerOfflineGate, TheGateIsAskedFromTheBlockerLevelOn) {
    struct Case {
        int32_t level;
        bool online;
        GameState after;
        bool watching;
    };
    // The limit is level 10. Level 9 starts offline because the gate is not asked, level 10
    // offline stays in the menu with the popup, and level 10 online starts and is watched for the
    // length of the run.
    for (const Case& c : {Case{9, false, GameState::Gameplay, false}, Case{10, false, GameState::Menu, false},
                          Case{10, true, GameState::Gameplay, true}}) {
        SCOPED_TRACE(testing::Message() << c.level << (c.online ? " online" : " offline"));
        ShellRig rig(c.level);
        rig.hub->generalConfig.planeModeBlocker = true;
        rig.sdk->SetGamesPlayed(1);
        auto& gate = rig.AddFeature<Offline>();
        rig.Build(false);
        rig.ToMenu();
        // Set after the menu is reached and right before the request, so the connection can matter
        // to nothing but the start.
        engine::Reachability::Set(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : engine::NetworkReachability::NotReachable);
        rig.manager->StartGameplay();
        EXPECT_EQ(rig.manager->CurrentGameState(), c.after);
        EXPECT_EQ(gate.IsPopupShown(), c.after == GameState::Menu);
        // The one event goes with the popup; a start that passes the gate tracks nothing.
        EXPECT_EQ(rig.Calls("TrackCustomEvent").size(), c.after == GameState::Menu ? 1u : 0u);
        EXPECT_EQ(gate.IsWatching(), c.watching);
        if (c.after == GameState::Gameplay) {
            // A second request during the run, now offline, never reaches the gate.
            engine::Reachability::Set(engine::NetworkReachability::NotReachable);
            rig.manager->StartGameplay();
            // The state is checked before the gate is asked. In the other order a repeated tap
            // during a run would bring up the offline popup over the game.
            EXPECT_FALSE(gate.IsPopupShown());
            EXPECT_TRUE(rig.Calls("TrackCustomEvent").empty());
            rig.gameplay->FinishGameplay(true);
            // Watching must stop with the run. For level 9 it never began, so this line matters
            // for level 10.
            EXPECT_FALSE(gate.IsWatching());
        }
    }
}

TEST(GameManagerOfflineGate, WithoutAGateControllerTheStartPassesAtOnce) {
    // Level 12 is past the limit of 10, the flag is on and the device is offline. All conditions
    // for blocking are met except the controller, so its absence alone lets the run start.
    ShellRig rig(12);
    rig.hub->generalConfig.planeModeBlocker = true;
    rig.Build(false);
    rig.ToMenu();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    rig.manager->StartGameplay();
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Gameplay);
}

TEST(GameManagerSwitches, VibrationIsOffAfterEveryLaunch) {
    ShellRig rig;
    // Written before the manager exists, so the 0 found after Build can only come from the
    // manager's own start-up.
    engine::Prefs::SetInt("IsVibrationEnabled", 1); // the player turned it on last time
    rig.Build(false);
    EXPECT_FALSE(rig.manager->IsVibrationEnabled());
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("IsVibrationEnabled", -1), 0);
    rig.Steps(1);
    // Checked after a frame, unlike the stored value, which is already 0 when Build returns.
    EXPECT_FALSE(engine::Haptics::IsEnabled());

    // Changing the switch during play updates the device and the store together.
    rig.manager->SetIsVibrationEnabled(true);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_EQ(engine::Prefs::GetInt("IsVibrationEnabled", -1), 1);
}

TEST(GameManagerSwitches, TheDebugConsolePausesTheGameWhileItIsVisible) {
    ShellRig rig;
    rig.Build(false);
    rig.ToMenu();
    engine::DebugConsole::Open();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    const double pausedAt = engine::Time::GameTimeAsDouble();
    // Frames keep running while the console is open; it is the game time that stands still.
    // Nothing is added to it, so the two values can be compared exactly.
    rig.Steps(4);
    EXPECT_EQ(engine::Time::GameTimeAsDouble(), pausedAt);
    engine::DebugConsole::Close();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // Closing it also ends a pause that was there before (a debug-only tool).
    engine::Time::SetScale(0);
    // The scale is 0 before the console opens, so the 1 at the end shows that closing sets normal
    // speed and does not restore the earlier value.
    engine::DebugConsole::Open();
    engine::DebugConsole::Close();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST(GameManagerSwitches, AFailedFrameRateTestTurnsShadowsOffAndTheDebugAdSwitchSetsThreeSwitches) {
    ShellRig rig;
    rig.Build(false);
    rig.ToMenu();
    ASSERT_TRUE(engine::QualitySettings::Shadows());
    // A passed test comes first and must change nothing, so the loss of shadows afterwards is tied
    // to the failed result and not to the event as such.
    rig.fps->OnTestFinished.Raise(true);
    EXPECT_TRUE(engine::QualitySettings::Shadows());
    rig.fps->OnTestFinished.Raise(false);
    EXPECT_FALSE(engine::QualitySettings::Shadows());

    // Set to true as a marker: the debug switch turns the three kinds of ad on and off, but it
    // must leave their placements alone.
    rig.ads.showInMenu = true;
    rig.manager->AdjustAds(true);
    EXPECT_TRUE(rig.ads.bannerActive && rig.ads.interActive && rig.ads.rewardedActive);
    rig.manager->AdjustAds(false);
    // Joined with "or", so the check fails if even one of the three is still on.
    EXPECT_FALSE(rig.ads.bannerActive || rig.ads.interActive || rig.ads.rewardedActive);
    EXPECT_TRUE(rig.ads.showInMenu);
}

TEST(GameManagerContent, TheShippedAdSettingsPlaceTheMenuBannerAndTheInterstitials) {
    // Uses the engine on the shipped content without the rig, because the rig gives the manager
    // its own settings object and would hide what the asset holds.
    engine::Engine engine{ShellTests::ShippedContent()};
    const auto* ads = engine::Resources::Load<InGameAdSettings>("Settings/InGameAdSettings");
    // Fatal, since a missing asset would make every check below dereference null.
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->bannerActive && ads->showInMenu);
    EXPECT_FALSE(ads->showInGameplay);
    EXPECT_TRUE(ads->interActive && ads->finishLevelInter && ads->retryLevelInter);
    EXPECT_TRUE(ads->rewardedActive);
}
