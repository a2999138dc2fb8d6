// The menu and its settings popup on the shipped UI template inside the state-machine rig:
// the cross-promotion rule on the pool index, the boost video, the switches, the meta buttons
// and the panel manager's first hide.

#include "../flow/GameManagerRig.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/SettingsPopup.h"

#include <gtest/gtest.h>

using ShellTests::ShellRig;
using Claw = Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;

namespace {

// Wraps the shell rig for tests that start in the menu. The member rig is constructed before the
// constructor body runs, so the audio manager is spawned with the rig in place but before Build.
struct MenuRig {
    MenuRig() {
        engine::Spawn(engine::Resources::Load<engine::Template>("Shell/AudioManager")->Root());
    }
    // Call this before using menu or popup, which are null until then. The ASSERT macros need a
    // void function and leave only this one when they fail; the calling test goes on.
    void ToMenu() {
        rig.Build();
        ASSERT_TRUE(rig.StepUntil(GameState::Menu));
        menu = rig.ui->menuPanel.Get();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsShown());
        popup = menu->settingsPopup.Get();
        ASSERT_NE(popup, nullptr);
    }
    // The menu shown again, as after the store closes.
    void ShowMenuAgain() { rig.ui->ShowPanel(menu); }
    // Counts the tracked events whose first argument is the given name; each comparison adds 0 or
    // 1.
    size_t Tracked(const std::string& name) const {
        size_t count = 0;
        for (const auto& call : rig.Calls("TrackCustomEvent")) count += call.arguments.at(0) == name;
        return count;
    }

    ShellRig rig;
    // Both pointers refer to objects that belong to the UI tree and are not owned here.
    MenuPanel* menu = nullptr;
    SettingsPopup* popup = nullptr;
};

} // namespace

TEST(MenuPanel, TheCrossPromotionShowsFromPoolIndexThreeAndHidesUnderTheSettings) {
    // The two indices sit on either side of the threshold: 2 must stay hidden and 3 must show.
    for (const int32_t index : {2, 3}) {
        SCOPED_TRACE(index);
        MenuRig m;
        m.ToMenu();
        // The index is changed after the menu is already up, so the menu has to be shown again
        // before the rule is applied to the new value.
        m.rig.levels->currentLevelIndex = index;
        m.ShowMenuAgain();
        const bool shows = index >= 3;
        EXPECT_EQ(engine::OrvanePlume::IsCrossPromoShown(), shows);
        EXPECT_GE(engine::OrvanePlume::PrivacyConsentBannerShows(), 1);

        m.menu->settingsButton->Tap();
        EXPECT_TRUE(m.popup->IsShown());
        EXPECT_FALSE(engine::OrvanePlume::IsCrossPromoShown());
        m.popup->closeButton->Tap();
        EXPECT_FALSE(m.popup->IsShown());
        // Closing the popup applies the rule again instead of simply showing the promotion: with
        // index 2 it must stay hidden.
        EXPECT_EQ(engine::OrvanePlume::IsCrossPromoShown(), shows);

        // The start hides it with the menu.
        m.menu->startButton->Tap();
        EXPECT_EQ(m.rig.manager->CurrentGameState(), GameState::Gameplay);
        EXPECT_FALSE(engine::OrvanePlume::IsCrossPromoShown());
    }
}

TEST(MenuPanel, TheFirstHideBeforeInitialisationLeavesTheSdkAndTheMenuHooksAlone) {
    MenuRig m;
    // The claw machine is switched on and added before Build, so zero menu hides means that the
    // hook was not reached, not that the feature was off or absent.
    m.rig.hub->generalConfig.clawMachine = true;
    Claw& claw = m.rig.AddFeature<Claw>();
    // Build is called directly instead of ToMenu, because the checks look at the moment between
    // the panel's creation and the first menu.
    m.rig.Build();
    EXPECT_FALSE(m.rig.ui->menuPanel->IsShown());
    EXPECT_TRUE(m.rig.Calls("HideCrossPromo").empty()) << "the panel manager's hide at its creation";
    EXPECT_EQ(claw.MenuHides(), 0);

    ASSERT_TRUE(m.rig.StepUntil(GameState::Menu));
    // Hides made on the way to the menu are not the subject, so the count is taken here and must
    // grow with the tap.
    const size_t hidesBefore = m.rig.Calls("HideCrossPromo").size();
    m.rig.ui->menuPanel->startButton->Tap();
    EXPECT_EQ(claw.MenuHides(), 1) << "a player leaving the menu";
    EXPECT_GT(m.rig.Calls("HideCrossPromo").size(), hidesBefore);
}

TEST(MenuPanel, AWatchedBoostIsGivenOncePerMenuVisit) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "not watched");
        MenuRig m;
        // Availability and reply are scripted before the menu is reached, so the menu is first
        // shown with a video ready.
        m.rig.sdk->SetRewardedVideoAvailable(true);
        m.rig.sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(watched));
        m.ToMenu();
        int boosts = 0;
        const engine::EventToken token = MenuPanel::OnBoostRewarded.Add([&] { ++boosts; });
        m.menu->rewardedButton->Tap();
        // The scripted reply arrives with the next delivery, so one step is needed between the tap
        // and the checks on the reward.
        m.rig.Steps(1);
        ASSERT_EQ(m.rig.Calls("ShowRewardedVideo").size(), 1u);
        EXPECT_EQ(m.rig.Calls("ShowRewardedVideo")[0].arguments.at(0), "Bonus");
        EXPECT_EQ(boosts, watched ? 1 : 0);
        EXPECT_EQ(m.Tracked("Rewarded:Boost"), watched ? 1u : 0u);
        // A watched video hides the button for this visit; one that was not watched leaves it for
        // another try.
        EXPECT_EQ(m.menu->rewardedButton->Owner().IsActiveSelf(), !watched);
        m.ShowMenuAgain();
        EXPECT_TRUE(m.menu->rewardedButton->Owner().IsActiveSelf()) << "back at the next show";
        // The event is static and outlives the rig, while the handler refers to the local counter,
        // so it is removed before the counter goes out of scope.
        MenuPanel::OnBoostRewarded.Remove(token);
    }

    // A fresh rig with no video scripted, so the tap finds none to show.
    MenuRig m;
    m.ToMenu();
    m.menu->rewardedButton->Tap();
    EXPECT_TRUE(m.rig.Calls("ShowRewardedVideo").empty()) << "no video available: nothing";
}

TEST(SettingsPopup, TheSwitchesWriteOnlyWhileThePopupIsShown) {
    MenuRig m;
    m.ToMenu();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Sound is turned off first so that the toggle has a known stored value to load, and the event
    // count is taken afterwards so that this call cannot add to it.
    audio->AudioEnabled(false);
    const size_t soundEvents = m.rig.Calls("TrackCustomEvent").size();

    // Hidden: a change of the toggles stores nothing.
    m.popup->vibrationToggle->SetIsOn(!m.popup->vibrationToggle->IsOn());
    // Negating the current value guarantees a real change whatever the toggle started with;
    // setting the same value could pass without testing the guard.
    m.popup->soundToggle->SetIsOn(!m.popup->soundToggle->IsOn());
    EXPECT_FALSE(m.rig.manager->IsVibrationEnabled());
    EXPECT_FALSE(audio->Enabled());

    // Opening loads the stored values and writes nothing back.
    m.menu->settingsButton->Tap();
    EXPECT_FALSE(m.popup->vibrationToggle->IsOn()) << "vibration is off after every launch";
    EXPECT_FALSE(m.popup->soundToggle->IsOn());
    EXPECT_EQ(m.rig.Calls("TrackCustomEvent").size(), soundEvents);
    // With 0 as the default, a missing key and a stored 0 both pass. The later reads use -1, so
    // there a missing key would fail.
    EXPECT_EQ(engine::Prefs::GetInt("IsVibrationEnabled", 0), 0);

    // Both toggles were loaded as off, so one tap each turns them on, this time with the popup
    // shown.
    engine::EventSystem::Tap(m.popup->vibrationToggle->Owner());
    engine::EventSystem::Tap(m.popup->soundToggle->Owner());
    EXPECT_TRUE(m.rig.manager->IsVibrationEnabled());
    EXPECT_EQ(engine::Prefs::GetInt("IsVibrationEnabled", -1), 1);
    EXPECT_TRUE(audio->Enabled());
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::SoundEnabledKey, -1), 1);

    m.popup->termsOfUseButton->Tap();
    m.popup->privacyPolicyButton->Tap();
    EXPECT_TRUE(m.popup->IsShown()) << "the terms button does nothing";
    EXPECT_EQ(engine::OrvanePlume::PrivacySettingsShows(), 1);
    m.popup->closeButton->Tap();
    EXPECT_FALSE(m.popup->IsShown());
    m.popup->vibrationToggle->SetIsOn(false);
    EXPECT_TRUE(m.rig.manager->IsVibrationEnabled()) << "closed again: nothing stored";
}

TEST(MenuPanel, TheMetaButtonsFollowTheMenuAndReachTheFeaturesThatAreOn) {
    MenuRig m;
    // The configuration is set before the feature is added and the menu built, so the first
    // requests already see the chestroom as active.
    m.rig.hub->chestroomConfig.chestroomActive = true;
    Chestroom& chestroom = m.rig.AddFeature<Chestroom>();
    StickerCollectionsController& stickers = m.rig.AddFeature<StickerCollectionsController>();
    m.ToMenu();
    EXPECT_TRUE(m.menu->heavenButton->IsActiveSelf());
    EXPECT_TRUE(m.menu->hellButton->IsActiveSelf());
    // The whole list is compared: exactly one request to hide the keys panel, then one to show it.
    // A repeated request would fail too.
    EXPECT_EQ(chestroom.KeysPanelRequests(), (std::vector<bool>{false, true}));
    // The controller is present but its feature was never switched on in the configuration, so the
    // menu must not ask it for a button.
    EXPECT_TRUE(stickers.ButtonRequests().empty()) << "sticker collections are off";

    m.menu->startButton->Tap();
    EXPECT_FALSE(m.menu->heavenButton->IsActiveSelf());
    EXPECT_FALSE(m.menu->hellButton->IsActiveSelf());
    // Only the latest request counts here, since leaving the menu must end with the keys panel
    // hidden.
    EXPECT_EQ(chestroom.KeysPanelRequests().back(), false);
}
