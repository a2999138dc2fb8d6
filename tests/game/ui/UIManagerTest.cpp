// The panel manager on the shipped UI template (Shell/UI) inside the small game scene of the
// state-machine tests: start-up through the loading panel, the state -> panel table with the
// live features' variants, and the panel base's hooks.

#include "../flow/GameManagerRig.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/DynamicLeaderboardController.h"
#include "game/liveops/MagnetController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/liveops/StorylineController.h"
#include "game/store/StorePanel.h"
#include "game/ui/ChestroomPanel.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessLeaderboardPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/InGameBadgeCollector.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/MetaUpgradePanel.h"
#include "game/ui/StickerCollectionPanel.h"
#include "game/ui/StickerCollectionsPanel.h"
#include "game/ui/StickersPackOpeningPanel.h"

#include <gtest/gtest.h>

using ShellTests::ShellRig;
using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;
using Leaderboard = Orvane::Optimisation::DynamicLeaderboard::DynamicLeaderboardController;
using Magnet = Orvane::Optimisation::Magnet::MagnetController;
using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;

namespace {

// The names of the registered panels that are shown.
std::vector<std::string> Shown(const UIManager& ui) {
    // Keeps the order of allPanels. Since callers compare the whole list with a single name, a
    // second panel left visible fails them just as a missing one does.
    std::vector<std::string> shown;
    for (const auto& panel : ui.allPanels)
        if (panel->IsShown()) shown.push_back(panel->Owner().Name());
    return shown;
}

using Names = std::vector<std::string>;

} // namespace

// Checks three moments in turn: after the build with no frame run, after one frame, and at the
// menu. The panels' hidden state has to be read before the first step, because that step already
// shows the loading panel.
TEST(UIManagerStartUp, TheTemplateRegistersElevenPanelsHidesThemAndReachesTheMenuAfterLoading) {
    ShellRig rig;
    rig.Build();
    ASSERT_NE(rig.ui, nullptr);
    const Names registry{"LoadingPanel",
                         "MenuPanel",
                         "GameplayPanel",
                         "FinishSuccessPanel",
                         "FinishFailPanel",
                         "StorePanel",
                         "FinishSuccessLeaderboardPanel",
                         "ChestroomPanel",
                         "StickerCollectionsPanel",
                         "StickersPackOpeningPanel",
                         "StickerCollectionPanel"};
    Names names;
    for (const auto& panel : rig.ui->allPanels) {
        ASSERT_NE(panel, nullptr);
        names.push_back(panel->Owner().Name());
        EXPECT_EQ(panel->CanvasGroup()->Alpha(), 0.0f) << "hidden at creation";
        EXPECT_FALSE(panel->CanvasGroup()->Interactable());
        // The panels get their manager later, during start-up; the same getter is compared with
        // the scene's manager once the menu is reached.
        EXPECT_EQ(panel->GameManager(), nullptr);
    }
    // Comparing vectors pins the count and the order of registration, so adding or moving a panel
    // in the template means changing this list.
    EXPECT_EQ(names, registry);
    EXPECT_EQ(rig.ui->ResolvedGameManager(), rig.manager) << "the template leaves gameManager to the scene's";

    rig.Steps(1);
    EXPECT_EQ(Shown(*rig.ui), Names{"LoadingPanel"});
    EXPECT_FALSE(rig.ui->IsInitialized());
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    EXPECT_TRUE(rig.ui->IsInitialized());
    EXPECT_EQ(Shown(*rig.ui), Names{"MenuPanel"});
    for (const auto& panel : rig.ui->allPanels) EXPECT_EQ(panel->GameManager(), rig.manager);
    EXPECT_EQ(rig.ui->gameplayPanel->levelText->Text(), "Gameplay.Level 1") << "the first level's number reached the HUD";
}

TEST(UIManagerStartUp, AStorylineAlreadyLoadedDoesNotHoldTheLoadingScreen) {
    ShellRig rig;
    // Switched on before the feature is added and the rig is built, so the storyline is already
    // enabled when the first frame starts loading it.
    rig.hub->generalConfig.storyline = true;
    auto& storyline = rig.AddFeature<StorylineController>();
    rig.Build();
    int finishes = 0;
    // Subscribed before the first step, otherwise a load that completes within those frames would
    // go uncounted.
    storyline.LoadFinish.Add([&] { ++finishes; });
    rig.Steps(2);
    EXPECT_EQ(storyline.LoadState(), LoadStates::Loaded) << "loading started at the panel manager's first frame";
    EXPECT_EQ(finishes, 1);
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    EXPECT_TRUE(rig.ui->IsInitialized());
    // Still one after the menu is reached, so the rest of start-up did not finish a second load.
    EXPECT_EQ(finishes, 1);
}

TEST(UIManagerStates, EachStateShowsItsPanelWithTheFeatureVariants) {
    // One row of the table: the state to enter, the live features' settings at that moment, and
    // the panel expected to be the sole one shown.
    struct Case {
        const char* name;
        GameState state;
        bool chestroom;
        int keys;
        bool stickers;
        bool completed;
        bool packReady;
        bool leaderboard;
        int rank;
        std::string expected; // empty: nothing shown
    };
    // At the menu the chest room comes first: with the feature on, three keys open it even though
    // a sticker pack is ready, while two keys leave the pack to show. With the feature off, three
    // keys count for nothing. A pack opens only when stickers are active, a pack is ready and the
    // collections are not complete. After a win the leaderboard variant needs the feature and a
    // rank other than 1: rank 50 gets it, rank 1 gets the plain panel.
    const Case cases[] = {
        {"menu", GameState::Menu, false, 5, false, false, true, false, 50, "MenuPanel"},
        {"chest room off", GameState::Menu, false, 3, true, false, true, false, 50, "StickersPackOpeningPanel"},
        {"two keys", GameState::Menu, true, 2, false, false, false, false, 50, "MenuPanel"},
        {"two keys, pack", GameState::Menu, true, 2, true, false, true, false, 50, "StickersPackOpeningPanel"},
        {"three keys, pack", GameState::Menu, true, 3, true, false, true, false, 50, "ChestroomPanel"},
        {"pack, complete", GameState::Menu, false, 0, true, true, true, false, 50, "MenuPanel"},
        {"no pack", GameState::Menu, false, 0, true, false, false, false, 50, "MenuPanel"},
        {"gameplay", GameState::Gameplay, true, 3, true, false, true, true, 50, "GameplayPanel"},
        {"won", GameState::FinishSuccess, false, 0, false, false, false, false, 50, "FinishSuccessPanel"},
        {"won, board", GameState::FinishSuccess, false, 0, false, false, false, true, 50,
         "FinishSuccessLeaderboardPanel"},
        {"won, number one", GameState::FinishSuccess, false, 0, false, false, false, true, 1, "FinishSuccessPanel"},
        {"lost", GameState::FinishFail, true, 3, false, false, false, true, 50, "FinishFailPanel"},
        {"loading", GameState::Loading, false, 0, false, false, false, false, 50, "LoadingPanel"},
        {"none", GameState::None, false, 0, false, false, false, false, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each row keeps panels and features from carrying over. The features are
        // set after the menu is reached, so they affect the state change under test and not the
        // start-up.
        ShellRig rig;
        rig.Build();
        rig.AddFeature<Chestroom>();
        auto& stickers = rig.AddFeature<StickerCollectionsController>();
        rig.AddFeature<Leaderboard>();
        ASSERT_TRUE(rig.StepUntil(GameState::Menu));
        rig.hub->chestroomConfig.chestroomActive = c.chestroom;
        // Preferences are written in every row, zero included, so a key count or rank left by an
        // earlier row cannot decide a later one.
        engine::Prefs::SetInt(Chestroom::ChestroomKeysKey, c.keys);
        rig.hub->stickerCollectionsConfig.stickerCollectionsActive = c.stickers;
        stickers.completed = c.completed;
        if (c.packReady) stickers.SetStickerPackReady();
        rig.hub->generalConfig.leaderboard = c.leaderboard;
        engine::Prefs::SetInt(Leaderboard::CurrentRankKey, c.rank);

        // The rig is already at the menu, so the menu rows enter the state they are in. The
        // manager must still pick a panel again, or the chest room and pack rows would keep
        // showing MenuPanel.
        rig.manager->ChangeCurrentGameState(c.state);
        // An empty expectation becomes an empty list; Names{""} would instead ask for one panel
        // with an empty name.
        EXPECT_EQ(Shown(*rig.ui), c.expected.empty() ? Names{} : Names{c.expected});
    }
}

TEST(UIManagerStates, TheFinishStatesStopTheAmbienceAndTheFailStateHidesTheMagnet) {
    ShellRig rig;
    rig.hub->generalConfig.magnet = true;
    rig.hub->generalConfig.ambientSfx = true;
    auto& magnet = rig.AddFeature<Magnet>();
    auto& ambient = rig.AddFeature<Ambient>();
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    ambient.StartAmbient(true, false);
    rig.StartAndFinish(true);
    EXPECT_FALSE(ambient.IsPlaying());
    // Read between the two runs, so the single call counted at the end belongs to the lost run and
    // not to the win.
    EXPECT_EQ(magnet.HideCalls(), 0);
    // Closes the won run before the next one is started.
    rig.manager->FullyFinishGameplay();
    rig.StartAndFinish(false);
    EXPECT_EQ(magnet.HideCalls(), 1);
    // One stop for each finish. The second comes although the ambience is already silent, so the
    // stop does not depend on it playing.
    EXPECT_EQ(ambient.StopCalls(), 2);
    EXPECT_EQ(Shown(*rig.ui), Names{"FinishFailPanel"});
}

TEST(UIManagerPanels, ShowingTheShownPanelRunsItsHideAndShowHooksAgain) {
    ShellRig rig;
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    MenuPanel& menu = *rig.ui->menuPanel;
    std::vector<std::string> order;
    // The hooks are added once the menu is up, so the showing done by start-up is not in the list.
    menu.OnPanelHidden.Add([&] { order.push_back("hidden"); });
    menu.OnPanelShown.Add([&] { order.push_back("shown"); });
    // Showing the panel that is already shown is not skipped: it is hidden first and then shown,
    // in that order, and must end fully visible and taking input.
    rig.ui->ShowPanel(&menu);
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(menu.IsShown());
    EXPECT_EQ(menu.CanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(menu.CanvasGroup()->Interactable());
    EXPECT_TRUE(menu.CanvasGroup()->BlocksRaycasts());

    // Menu re-entered (the chest room's exit): once more.
    rig.manager->ChestroomFinish();
    // Two entries from the call above and two from this re-entry make four.
    EXPECT_EQ(order.size(), 4u);
}

TEST(UIManagerPanels, StoreAndStickerPagesOpenOverTheMenuWithoutAStateChange) {
    ShellRig rig;
    auto& stickers = rig.AddFeature<StickerCollectionsController>();
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    // Drops the transitions of the start-up, so the empty list expected at the end speaks for the
    // page openings alone.
    rig.transitions.clear();

    // The pages are opened and closed through static events, which the panel manager has to be
    // listening to; no panel is called directly here.
    MenuPanel::OnStorePageOpen.Raise();
    EXPECT_EQ(Shown(*rig.ui), Names{"StorePanel"});
    StorePanel::OnStorePageClose.Raise();
    EXPECT_EQ(Shown(*rig.ui), Names{"MenuPanel"});

    rig.ui->StickerCollectionOpen("Angels");
    EXPECT_EQ(Shown(*rig.ui), Names{"StickerCollectionPanel"});
    EXPECT_EQ(rig.ui->stickerCollectionPanel->CollectionId(), "Angels");
    rig.ui->StickerCollectionClose();
    rig.ui->StickerCollectionsOpen();
    EXPECT_EQ(Shown(*rig.ui), Names{"StickerCollectionsPanel"});

    // Completion is read at the moment of the call: the same request is ignored while the flag is
    // set and opens the pack page once it is cleared.
    stickers.completed = true;
    rig.ui->StickerCollectionsPackOpeningOpen();
    EXPECT_EQ(Shown(*rig.ui), Names{"StickerCollectionsPanel"}) << "every collection complete: nothing opens";
    stickers.completed = false;
    rig.ui->StickerCollectionsPackOpeningOpen();
    EXPECT_EQ(Shown(*rig.ui), Names{"StickersPackOpeningPanel"});
    rig.ui->StickerCollectionsPackOpeningClose();
    EXPECT_EQ(Shown(*rig.ui), Names{"MenuPanel"});
    EXPECT_TRUE(rig.transitions.empty());
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Menu);
}

TEST(UIManagerPanels, GoalAndMoneyReachTheHud) {
    // The rig's argument is the level the HUD starts from; the default rig shows level 1.
    ShellRig rig(5);
    rig.Build();
    ASSERT_TRUE(rig.StepUntil(GameState::Menu));
    GameplayPanel& hud = *rig.ui->gameplayPanel;
    // No localization manager in this scene: the key stands for its text.
    EXPECT_EQ(hud.levelText->Text(), "Gameplay.Level 5");
    rig.manager->SetGoal(false);
    EXPECT_TRUE(hud.demonUI->IsActiveSelf());
    EXPECT_FALSE(hud.angelUI->IsActiveSelf());
    // The money display takes its side from this argument, not from the goal: the goal was just
    // set to the demon side, yet the angel counter is the visible one.
    rig.manager->OpenMoneyUI(true);
    EXPECT_TRUE(hud.IsAngel());
    EXPECT_EQ(hud.inGameBadgeCollector->currencyHudWidgetCanvasAngel->Alpha(), 1.0f);
    EXPECT_EQ(hud.inGameBadgeCollector->currencyHudWidgetCanvasDevil->Alpha(), 0.0f);
    rig.StartAndFinish(true);
    rig.manager->FullyFinishGameplay();
    // The won run moves the level from 5 to 6, and the label must follow once the run is fully
    // finished.
    EXPECT_EQ(hud.levelText->Text(), "Gameplay.Level 6");
}

// Builds two panels by hand on a bare engine, with no scene or panel manager, so what is seen
// comes from the panels themselves.
TEST(UIPanelBase, TheCityMapPanelBringsTheCurrencyPanelAlong) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::Object& currencyObject = engine::Object::Create("Currency");
    currencyObject.AddComponent<engine::CanvasGroup>();
    auto& currency = currencyObject.AddComponent<CurrencyPanel>();
    engine::Object& mapObject = engine::Object::Create("Map");
    mapObject.AddComponent<engine::CanvasGroup>();
    auto& map = mapObject.AddComponent<UI::Panels::MetaUpgradePanel>();
    // This reference is the whole link between the two. Below, just the map is shown and hidden,
    // and the currency panel has to follow both times.
    map.currencyPanel = &currency;

    map.ShowPanel();
    EXPECT_TRUE(currency.IsShown());
    EXPECT_EQ(currency.CanvasGroup()->Alpha(), 1.0f);
    map.HidePanel();
    EXPECT_FALSE(currency.IsShown());
    EXPECT_EQ(map.CanvasGroup()->Alpha(), 0.0f);

    // A panel without a canvas group says so and keeps its flag.
    auto& bare = engine::Object::Create("Bare").AddComponent<CurrencyPanel>();
    bare.ShowPanel();
    // IsShown reports the flag and not what is on screen: here it turns true with no canvas group
    // to make visible, and the error in the log is the sign of the difference.
    EXPECT_TRUE(bare.IsShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, bare.Describe() + ": a panel's object needs a canvas group"));
}
