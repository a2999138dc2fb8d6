// The in-run HUD on the shipped UI template inside the small game scene of the state-machine
// tests: the run's coins by source, the hand-over to the wallet strip when the HUD hides, the
// goal targets, banners, balance bar, glide hint, revive clock, the goodness bar's flip and the
// rule that the HUD takes no taps.

#include "../flow/GameManagerRig.h"

#include "engine/core/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "foundation/widgets/CurrencyHudWidget.h"
#include "game/items/CollectibleMoney.h"
#include "game/level/FinishController.h"
#include "game/level/FinishPoint.h"
#include "game/level/LevelManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/level/WheelOfFortune.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/player/PlayerRotation.h"
#include "game/ui/BarController.h"
#include "game/ui/CurrencyPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/InGameBadgeCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ShellTests::ShellRig;
using Pellarin::UI::Widgets::CurrencyHudWidget;
using Pellarin::Utilities::DynamicSettings;

namespace {

// The shipped scene at the menu, its HUD and coin counter at hand, every fly-in one particle
// so the particles in the air count the icons.
class HudRig : public ShellRig {
public:
    explicit HudRig(bool light = false) {
        Build();
        if (light) fps->SavedTestResultLight = DynamicSettings::TestResult::Failed;
        StepUntil(GameState::Menu);
        hud = ui->gameplayPanel.Get();
        collector = hud->inGameBadgeCollector.Get();
        angel = collector->currencyHudWidgetAngel.Get();
        devil = collector->currencyHudWidgetDevil.Get();
        angel->groupParticleCount = 1;
        devil->groupParticleCount = 1;
    }

    void Start() { manager->StartGameplay(); }
    int Flying() const { return InAir(*angel) + InAir(*devil); }
    static int InAir(const CurrencyHudWidget& widget) {
        // Pool size minus idle particles: a pool of 30 with 25 idle means 5 in the air.
        return static_cast<int>(widget.ParticlePool().size()) - widget.CalculateInactiveParticleCount();
    }
    float AngelAlpha() const { return collector->currencyHudWidgetCanvasAngel->Alpha(); }
    float DevilAlpha() const { return collector->currencyHudWidgetCanvasDevil->Alpha(); }

    GameplayPanel* hud = nullptr;
    InGameBadgeCollector* collector = nullptr;
    CurrencyHudWidget* angel = nullptr;
    CurrencyHudWidget* devil = nullptr;
};

// These helpers raise the game's static events directly, so a test feeds the HUD without having to
// drive a player into walls, coins or gates.
void Side(bool isAngel) { WallTriggerEventSender::Triggered.Raise(isAngel); }
void Pickup(int32_t multiplier) { Game::CollectibleMoney::OnMoneyCollected.Raise(multiplier); }
void Chest() { FinishController::chestOpened.Raise(true); }
void Gate(int32_t multiplier) { GoldCollector::GoldMultiplied.Raise(multiplier); }

} // namespace

TEST(GameplayPanelMoney, EachSourceAddsToTheRunsCoins) {
    struct Case {
        const char* name;
        bool light;
        std::function<void(HudRig&)> run;
        int32_t money;
        int icons;     // fly-ins started (one particle each)
        bool angelSide;
    };
    // The outer lambda takes the badge and returns the case's step; amount is captured by value
    // because the parameter is gone when the step runs. No side is chosen first, so a wheel case
    // starts from 0 coins and the badge's sign picks the side.
    const auto wheel = [](int32_t amount) {
        return [amount](HudRig& rig) {
            WheelOfFortune::BadgeReward.Raise(amount);
            rig.Steps(12); // the 3 s wait
            // An open counter has alpha 1 and a closed one 0, so a sum of 1 means that one of the
            // two is open and not both.
            EXPECT_EQ(rig.AngelAlpha() + rig.DevilAlpha(), 1.0f) << "the side's counter is open";
        };
    };
    // A side choice gives 5 coins and a pickup icon carries 5: pickups of 2 and 3 give 5 + 25 =
    // 30, and the chest 5 + 500 = 505. The first gate multiplies the run's coins, (5 + 15) x 4 =
    // 80, and the second is ignored. A wheel badge is split into 4 whole shares, so 10 pays 4 x 2
    // = 8 and -12 pays 12 to the devil side; 0 also counts as devil.
    const Case cases[] = {
        {"side choice, angel", false, [](HudRig&) { Side(true); }, 5, 0, true},
        {"side choice, devil", false, [](HudRig&) { Side(false); }, 5, 0, false},
        {"pickups", false, [](HudRig&) { Side(true), Pickup(2), Pickup(3); }, 30, 5, true},
        {"pickups, light", true, [](HudRig&) { Side(true), Pickup(2), Pickup(3); }, 30, 5, true},
        {"the chest", false, [](HudRig&) { Side(false), Chest(); }, 505, 100, false},
        {"the chest, light", true, [](HudRig&) { Side(false), Chest(); }, 505, 100, false},
        {"only the first gate", false, [](HudRig&) { Side(true), Pickup(3), Gate(4), Gate(10); }, 80, 3 + 3, true},
        {"only the first gate, light", true, [](HudRig&) { Side(true), Pickup(3), Gate(4), Gate(10); }, 80, 3 + 1,
         true},
        {"a gate x1", false, [](HudRig&) { Side(true), Gate(1); }, 5, 0, true},
        {"a gate x1, light", true, [](HudRig&) { Side(true), Gate(1); }, 5, 1, true},
        {"wheel badge 10", false, wheel(10), 8, 4, true},
        {"wheel badge 10, light", true, wheel(10), 8, 1, true},
        {"wheel badge -12", false, wheel(-12), 12, 4, false},
        {"wheel badge 0", false, wheel(0), 0, 4, false},
        {"wheel badge 0, light", true, wheel(0), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudRig rig(c.light);
        rig.Start();
        c.run(rig);
        EXPECT_EQ(rig.collector->CollectedMoney, c.money);
        EXPECT_EQ(rig.hud->CollectedMoney(), c.money);
        // Read with no further frame, so no icon has landed yet. In light mode a gate or a wheel
        // badge sends a single icon, while pickups and the chest send the same number as
        // otherwise.
        EXPECT_EQ(rig.Flying(), c.icons);
        EXPECT_EQ(rig.hud->IsAngel(), c.angelSide);
    }
}

TEST(GameplayPanelMoney, TheSideCounterShowsStartMoneyAndTheIconsCountItUp) {
    HudRig rig;
    rig.Start();
    Side(false);
    EXPECT_EQ(rig.devil->CurrencyAmount(), 5);
    rig.manager->OpenMoneyUI(false); // the finish walk starts
    EXPECT_EQ(rig.DevilAlpha(), 1.0f);
    EXPECT_EQ(rig.AngelAlpha(), 0.0f);
    Pickup(2);
    // Twenty frames are 5 s, enough for both icons to land. A landing adds the icon's 5 coins to
    // the counter, which goes from 5 to 15; the other side stays at 0.
    rig.Steps(20);
    EXPECT_EQ(rig.devil->CurrencyAmount(), 15) << "both icons landed";
    EXPECT_EQ(rig.angel->CurrencyAmount(), 0);
}

TEST(GameplayPanelMoney, AWheelBadgeOpensTheCounterPaysAfterThreeSecondsAndHidesTwoSecondsLater) {
    HudRig rig;
    rig.Start();
    Side(true);
    WheelOfFortune::BadgeReward.Raise(-12);
    EXPECT_EQ(rig.DevilAlpha(), 1.0f) << "a negative badge opens the devil counter";
    // The badge pays on frame 12, at 3 s, and not on frame 11. The counter then stays for 2 s
    // more: after 7 frames it is still open, and the eighth hides it.
    rig.Steps(11); // 2.75 s
    EXPECT_EQ(rig.collector->CollectedMoney, 5);
    rig.Steps(1);
    EXPECT_EQ(rig.collector->CollectedMoney, 17);
    rig.Steps(7);
    EXPECT_EQ(rig.DevilAlpha(), 1.0f);
    rig.Steps(1);
    EXPECT_EQ(rig.DevilAlpha(), 0.0f);
    EXPECT_EQ(rig.AngelAlpha(), 0.0f);
    Pickup(1);
    EXPECT_EQ(rig.collector->CollectedMoney, 22);
    EXPECT_FALSE(rig.hud->IsAngel()) << "later pickups go to the badge's side";
}

TEST(GameplayPanelMoney, ARunWithoutASideChoiceStartsFromNothing) {
    HudRig rig;
    auto& strip = engine::Object::Create("Currency");
    strip.AddComponent<engine::CanvasGroup>();
    CurrencyPanel& currency = strip.AddComponent<CurrencyPanel>();
    rig.hud->currencyPanel = &currency;
    int32_t paidAtShow = -1;
    // Reads the strip at the moment the win panel appears. If the HUD hid only after that, the
    // value would be the one from before the hand-over.
    rig.ui->finishSuccessPanel->OnPanelShown.Add([&] { paidAtShow = currency.CollectedMoney; });

    rig.Start();
    Side(true);
    Pickup(2);
    Gate(2);
    rig.gameplay->FinishGameplay(true);
    // The run holds 5 + 10 = 15 coins, doubled by the gate to 30.
    EXPECT_EQ(paidAtShow, 30) << "the HUD hid, and handed its coins over, before the win panel showed";
    rig.manager->FullyFinishGameplay();

    // The next level has no side-choice wall.
    rig.Start();
    EXPECT_EQ(rig.collector->CollectedMoney, 0);
    // No Side call comes before this, so the 5 starting coins are not given: one pickup makes 5
    // and the gate x3 makes 15. A gate still marked as used from the last run would leave it at 5.
    Pickup(1);
    Gate(3);
    EXPECT_EQ(rig.collector->CollectedMoney, 15) << "the first gate of this run counts again";
    rig.gameplay->FinishGameplay(true);
    EXPECT_EQ(paidAtShow, 15);
}

TEST(GameplayPanelMoney, WithoutAWallStripTheHudHidesQuietly) {
    HudRig rig;
    rig.hud->currencyPanel = nullptr;
    rig.log.Clear();
    rig.Start();
    Side(true);
    rig.gameplay->FinishGameplay(false);
    EXPECT_FALSE(rig.hud->IsShown());
    for (const engine::LogEntry& entry : rig.log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.message;
}

TEST(GameplayPanelCaption, TheLevelCaptionIsTheLocalizedWordAndTheNumber) {
    HudRig rig(false);
    LocalizationManager::SetCurrentLanguage(Language::EN);
    rig.hud->ChangeLevel(3);
    EXPECT_EQ(rig.hud->levelText->Text(), "Level 3");
    LocalizationManager::SetCurrentLanguage(Language::FR);
    rig.gameplay->OnLevelChanged.Raise(12);
    EXPECT_EQ(rig.hud->levelText->Text(), "Niveau 12");
}

TEST(GameplayPanelTargets, AWallHoldsTheGoalTargetUntilTheSideIsChosen) {
    HudRig rig;
    rig.Start();
    engine::Object& angelUI = *rig.hud->angelUI;
    engine::Object& demonUI = *rig.hud->demonUI;
    // The wall announces itself before the side is known. From then until the choice SetGoal must
    // not show a target, or the player would see the goal before choosing.
    WallTriggerEventSender::TargetSelected.Raise();
    EXPECT_TRUE(rig.hud->IsWaitingTarget());
    rig.manager->SetGoal(true);
    EXPECT_FALSE(angelUI.IsActiveSelf()) << "no target while the wall waits";
    Side(false);
    EXPECT_FALSE(rig.hud->IsWaitingTarget());
    EXPECT_FALSE(demonUI.IsActiveSelf()) << "the level's goal comes after the HUD's own handler";
    // The choice only ends the waiting. The target appears with the SetGoal that follows, and for
    // the side given there.
    rig.manager->SetGoal(false);
    EXPECT_TRUE(demonUI.IsActiveSelf());
    PlayerController::OnFinishStarted.Raise(-40);
    EXPECT_FALSE(demonUI.IsActiveSelf());
    EXPECT_FALSE(angelUI.IsActiveSelf());
}

TEST(GameplayPanelBanners, BonusFeverAndJackpotFollowTheirEvents) {
    HudRig rig;
    rig.Start();
    Side(true);
    rig.manager->SetGoal(true);
    engine::Object& angelUI = *rig.hud->angelUI;
    engine::Object& bonus = *rig.hud->bonusText;
    engine::Object& fever = *rig.hud->feverText;
    engine::Object& jackpot = *rig.hud->jackpot;
    EXPECT_FALSE(bonus.IsActiveSelf());
    EXPECT_FALSE(fever.IsActiveSelf());
    EXPECT_FALSE(jackpot.IsActiveSelf());

    PlayerBonusController::OnBonusStarted.Raise();
    EXPECT_TRUE(bonus.IsActiveSelf());
    EXPECT_FALSE(angelUI.IsActiveSelf());
    EXPECT_EQ(rig.AngelAlpha(), 1.0f) << "the counter shows during the bonus";
    PlayerBonusController::OnBonusFinished.Raise();
    EXPECT_FALSE(bonus.IsActiveSelf());
    EXPECT_TRUE(angelUI.IsActiveSelf());
    EXPECT_EQ(rig.AngelAlpha(), 0.0f);

    PlayerController::OnFeverStart.Raise(true);
    EXPECT_TRUE(fever.IsActiveSelf());
    EXPECT_FALSE(bonus.IsActiveSelf());
    EXPECT_FALSE(angelUI.IsActiveSelf());
    PlayerController::OnFeverEnd.Raise(true);
    EXPECT_FALSE(fever.IsActiveSelf());
    EXPECT_TRUE(angelUI.IsActiveSelf());

    GoldCollector::OnJackpot.Raise();
    EXPECT_TRUE(jackpot.IsActiveSelf());
    rig.gameplay->FinishGameplay(true);
    EXPECT_FALSE(jackpot.IsActiveSelf()) << "hiding the HUD clears the jackpot and the targets";
    EXPECT_FALSE(angelUI.IsActiveSelf());
}

TEST(GameplayPanelBalance, TheBarShowsOnABoardAndThePinFollowsTheTilt) {
    HudRig rig;
    engine::Object& bar = *rig.hud->balanceBar;
    engine::Object& pin = rig.hud->balancePin->Owner();
    rig.Start();
    EXPECT_FALSE(bar.IsActiveSelf());
    PlayerRotation::BarActive.Raise(true);
    EXPECT_TRUE(bar.IsActiveSelf());
    PlayerRotation::SetBarUI.Raise(30);
    // The pin turns against the tilt, and the angle is read in 0 to 360: a tilt of 30 gives -30,
    // read as 330, and a tilt of -15 gives 15.
    EXPECT_NEAR(pin.EulerAngles().z, 330.0f, 1e-3f);
    PlayerRotation::SetBarUI.Raise(-15);
    EXPECT_NEAR(pin.EulerAngles().z, 15.0f, 1e-3f);
    PlayerRotation::BarActive.Raise(false);
    EXPECT_FALSE(bar.IsActiveSelf());
    EXPECT_NEAR(pin.EulerAngles().z, 0.0f, 1e-3f);

    // A new show starts with the bar and the counters off.
    PlayerRotation::BarActive.Raise(true);
    rig.manager->OpenMoneyUI(true);
    // Shows the HUD again without ending the run, with the bar and a counter still on, so only the
    // reset inside the show can turn them off.
    rig.hud->ShowPanel();
    EXPECT_FALSE(bar.IsActiveSelf());
    EXPECT_EQ(rig.AngelAlpha(), 0.0f);
}

TEST(GameplayPanelGlide, TheGlideHintShowsOncePerInstallationForThreeSeconds) {
    HudRig rig;
    engine::Object& hint = *rig.hud->glideTutorial;
    // Any stored value counts.
    engine::Prefs::SetString(GameplayPanel::GlideTutorialKey, "");
    PlayerFinishController::GlideStarted.Raise();
    EXPECT_FALSE(hint.IsActiveSelf());

    engine::Prefs::DeleteKey(GameplayPanel::GlideTutorialKey);
    PlayerFinishController::GlideStarted.Raise();
    EXPECT_TRUE(hint.IsActiveSelf());
    // The key is written when the hint opens and not when it closes, so a run that ends during the
    // three seconds has used up the hint.
    EXPECT_EQ(engine::Prefs::GetString(GameplayPanel::GlideTutorialKey), "Opened");
    rig.Steps(11);
    EXPECT_TRUE(hint.IsActiveSelf());
    rig.Steps(1);
    EXPECT_FALSE(hint.IsActiveSelf());
    PlayerFinishController::GlideStarted.Raise();
    EXPECT_FALSE(hint.IsActiveSelf());
}

TEST(GameplayPanelRevive, TheClockCountsThreeSecondsOfGameTimeAndGoes) {
    HudRig rig;
    Pellarin::UI::Widgets::CountdownClockWidget& clock = *rig.hud->clock;
    EXPECT_FALSE(clock.Owner().IsActiveSelf());
    PlayerController::OnRevive.Raise();
    PlayerController::OnRevive.Raise(); // a second revive restarts the same clock
    EXPECT_TRUE(clock.Owner().IsActiveSelf());
    // The second revive must not add its listener again; two would run the end of the countdown
    // twice.
    EXPECT_EQ(clock.OnCountdownFinished.Count(), 1u);
    engine::Time::SetScale(0);
    rig.Steps(20);
    EXPECT_TRUE(clock.Owner().IsActiveSelf()) << "game time stands still";
    engine::Time::SetScale(1);
    // 13 frames are 3.25 s, one frame more than the countdown needs. The 20 frames at scale 0
    // before them took nothing off it.
    rig.Steps(13);
    EXPECT_FALSE(clock.Owner().IsActiveSelf());
    EXPECT_EQ(clock.OnCountdownFinished.Count(), 0u);
}

TEST(GameplayPanelBar, TheGoodnessBarFlipsForADevilGoal) {
    HudRig rig;
    auto* bars = rig.hud->Owner().GetComponentInChildren<UI::BarController>();
    ASSERT_NE(bars, nullptr);
    engine::RectTransform& angelIcon = *bars->angelIcon;
    engine::RectTransform& demonIcon = *bars->demonIcon;
    // The starting places are kept because the flip is checked as a swap: either icon must land
    // exactly where the other was.
    const engine::Vector2 up = angelIcon.AnchoredPosition();
    const engine::Vector2 down = demonIcon.AnchoredPosition();
    const engine::Vector3 scale = bars->blueBar->Owner().LocalScale();

    engine::Object& levelObject = engine::Object::Create("Level");
    // The test needs only two fields of LevelManager, so the component goes on a switched-off
    // object that is then made the active level.
    levelObject.SetActive(false);
    LevelManager& level = levelObject.AddComponent<LevelManager>();
    rig.levels->activeLevel = &level;

    level.isGoalActive = true;
    level.isAngel = false;
    Side(false);
    EXPECT_FALSE(bars->IsReversed()) << "the level's goal is read a frame later";
    // In a run the level's goal is set after the HUD has handled the side event, so the bar waits
    // one frame; reading at once could give the goal from before the choice.
    rig.Steps(1);
    EXPECT_TRUE(bars->IsReversed());
    EXPECT_EQ(angelIcon.AnchoredPosition(), down);
    EXPECT_EQ(demonIcon.AnchoredPosition(), up);
    EXPECT_EQ(bars->blueBar->Owner().LocalScale(), (engine::Vector3{scale.x, -scale.y, scale.z}));
    EXPECT_EQ(bars->redBar->Owner().LocalScale(), (engine::Vector3{scale.x, -scale.y, scale.z}));

    level.isGoalActive = false;
    // isAngel is still false here, but it does not count without an active goal. The level event
    // updates the bar at once, with no frame between.
    rig.gameplay->OnLevelChanged.Raise(2);
    EXPECT_FALSE(bars->IsReversed()) << "no goal reads as angel";
    EXPECT_EQ(angelIcon.AnchoredPosition(), up);
    EXPECT_EQ(bars->blueBar->Owner().LocalScale(), scale);
}

TEST(GameplayPanelContent, TheShownHudTakesNoTapAnywhere) {
    HudRig rig;
    rig.Start();
    ASSERT_TRUE(rig.hud->IsShown());
    // Everything on at once: targets, counters with icons in the air, banners, bar, hint, clock.
    Side(true);
    rig.manager->SetGoal(true);
    // SetGoal and OpenMoneyUI turn on one side only, so the other side's target and counter are
    // switched on by hand. Blocking raycasts is set as well, so that this counter could take a tap
    // if anything let it.
    rig.hud->demonUI->SetActive(true);
    rig.manager->OpenMoneyUI(true);
    rig.collector->currencyHudWidgetCanvasDevil->SetAlpha(1);
    rig.collector->currencyHudWidgetCanvasDevil->SetBlocksRaycasts(true);
    Pickup(10);
    rig.collector->AddDemonCoin(5, 10);
    PlayerBonusController::OnBonusStarted.Raise();
    PlayerController::OnFeverStart.Raise(true);
    GoldCollector::OnJackpot.Raise();
    PlayerRotation::BarActive.Raise(true);
    PlayerFinishController::GlideStarted.Raise();
    PlayerController::OnRevive.Raise();
    rig.Steps(1);
    ASSERT_GT(rig.Flying(), 0);

    const engine::Object& root = rig.hud->Owner();
    int probes = 0;
    // A grid of 20 units, edges included: 55 columns by 97 rows, 5335 points.
    for (int x = 0; x <= 1080; x += 20) {
        for (int y = 0; y <= 1920; y += 20) {
            // All hits at a point are looked at, not just the top one, so a HUD element lying
            // under something else is found too. The climb to the root tells HUD objects from
            // those of other panels.
            for (const engine::UiRaycastHit& hit : engine::EventSystem::RaycastAll({float(x), float(y)})) {
                for (const engine::Object* at = hit.object; at != nullptr; at = at->Parent())
                    ASSERT_NE(at, &root) << hit.object->Name() << " takes a tap at " << x << ", " << y;
            }
            ++probes;
        }
    }
    EXPECT_GT(probes, 5000);
    // Warnings from other sources are let through; only an entry that names the coin widget fails
    // the test.
    for (const engine::LogEntry& entry : rig.log.Entries()) {
        if (entry.level >= engine::LogLevel::Warning) {
            EXPECT_EQ(entry.message.find("Currency Hud Widget"), std::string::npos) << entry.message;
        }
    }
}
