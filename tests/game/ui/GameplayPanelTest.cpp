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
        return static_cast<int>(widget.ParticlePool().size()) - widget.CalculateInactiveParticleCount();
    }
    float AngelAlpha() const { return collector->currencyHudWidgetCanvasAngel->Alpha(); }
    float DevilAlpha() const { return collector->currencyHudWidgetCanvasDevil->Alpha(); }

    GameplayPanel* hud = nullptr;
    InGameBadgeCollector* collector = nullptr;
    CurrencyHudWidget* angel = nullptr;
    CurrencyHudWidget* devil = nullptr;
};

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
    const auto wheel = [](int32_t amount) {
        return [amount](HudRig& rig) {
            WheelOfFortune::BadgeReward.Raise(amount);
            rig.Steps(12); // the 3 s wait
            EXPECT_EQ(rig.AngelAlpha() + rig.DevilAlpha(), 1.0f) << "the side's counter is open";
        };
    };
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
    rig.ui->finishSuccessPanel->OnPanelShown.Add([&] { paidAtShow = currency.CollectedMoney; });

    rig.Start();
    Side(true);
    Pickup(2);
    Gate(2);
    rig.gameplay->FinishGameplay(true);
    EXPECT_EQ(paidAtShow, 30) << "the HUD hid, and handed its coins over, before the win panel showed";
    rig.manager->FullyFinishGameplay();

    // The next level has no side-choice wall.
    rig.Start();
    EXPECT_EQ(rig.collector->CollectedMoney, 0);
    Pickup(1);
    Gate(3);
    EXPECT_EQ(rig.collector->CollectedMoney, 15) << "the first gate of this run counts again";
    rig.gameplay->FinishGameplay(true);
    EXPECT_EQ(paidAtShow, 15);
}

TEST(GameplayPanelMoney, WithoutAWallStripTheHudHidesQuietly) {
    HudRig rig;
    ASSERT_EQ(rig.hud->currencyPanel, nullptr) << "the template leaves the strip to the scene";
    rig.log.Clear();
    rig.Start();
    Side(true);
    rig.gameplay->FinishGameplay(false);
    EXPECT_FALSE(rig.hud->IsShown());
    for (const engine::LogEntry& entry : rig.log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.message;
}
