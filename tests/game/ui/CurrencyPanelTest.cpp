// The wallet strip on the shipped UI: spends through the wallet's clamped arithmetic with their
// drop animations, and the fly-ins of coins the caller has already paid.

#include "WinPanelRig.h"

#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/wallet/Coin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using Pellarin::UI::Widgets::CurrencyHudWidget;
using Pellarin::Utilities::DynamicSettings;
using WinTests::Flights;
using WinTests::WinRig;

namespace {

// Where a flight starts, in the counter's flight space.
engine::Vector2 LocalOf(const CurrencyHudWidget& widget, engine::Vector2 screen) {
    engine::Vector2 local;
    // Particles are positioned relative to their container, so a screen point has to be converted
    // into that rectangle before it can be compared with a flight's anchored position.
    const auto* rect = widget.particleContainer->Owner().GetComponent<engine::RectTransform>();
    engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local);
    return local;
}

// Takes the first active particle in pool order, not the one launched first. With none active it
// returns the zero vector, which is also where drops start, so the drop test asks only when it
// expects at least one.
engine::Vector2 StartOfFirstFlight(const CurrencyHudWidget& widget) {
    for (const auto& particle : widget.ParticlePool())
        if (particle->IsActive()) return particle->Image().Owner().GetComponent<engine::RectTransform>()->AnchoredPosition();
    return {};
}

// Turns fractions of the screen into pixels, which keeps the expected points independent of the
// resolution.
engine::Vector2 Screen(float x, float y) {
    return {x * static_cast<float>(engine::Screen::Width()), y * static_cast<float>(engine::Screen::Height())};
}

} // namespace

TEST(CurrencyPanel, ShowingReadsTheWalletAgainAndTheStripIsNotAPanelOfTheManager) {
    WinRig rig(false);
    for (const auto& panel : rig.shell.ui->allPanels) EXPECT_NE(panel.Get(), static_cast<UIPanel*>(rig.currency));
    EXPECT_FALSE(rig.currency->IsShown());
    EXPECT_EQ(rig.currency->CanvasGroup()->Alpha(), 0.0f) << "hidden at start";
    // Changes the wallet behind the strip's back. The counters show the values once ShowAllMoney
    // reads them, a negative balance included.
    Coin::SetAngelCoin(120);
    Coin::SetDemonCoin(-7);
    rig.currency->ShowAllMoney();
    EXPECT_EQ(rig.currency->AngelCurrency()->CurrencyAmount(), 120);
    EXPECT_EQ(rig.currency->DemonCurrency()->CurrencyAmount(), -7);
    rig.currency->HidePanel();
    // 120 + 30 gives the 150 expected below, though the strip is hidden when the coins arrive.
    Coin::IncreaseAngelCoin(30);
    rig.currency->ShowPanel();
    EXPECT_EQ(rig.currency->AngelCurrency()->CurrencyAmount(), 150) << "a change made while hidden shows next time";
}

TEST(CurrencyPanel, SpendsPlayOneDropPerThousandAndOneMore) {
    struct Case {
        int32_t amount;
        size_t drops;
    };
    // The counts fit amount / 1000 + 1 with the division cut towards zero: 2500 gives 2 + 1, -999
    // gives 0 + 1 and -1000 gives -1 + 1, so nothing drops.
    const Case cases[] = {{2500, 3}, {1000, 2}, {999, 1}, {-999, 1}, {-1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // A new rig for each amount keeps drops still in flight from being counted in the next
        // case.
        WinRig rig(false);
        Coin::SetAngelCoin(3000);
        Coin::SetDemonCoin(3000);
        rig.currency->ShowAllMoney();
        CurrencyHudWidget& angel = rig.Counter(true);
        CurrencyHudWidget& demon = rig.Counter(false);

        // The last argument chooses an instant spend: false plays the drops here, true skips them
        // on the demon side below. A negative amount adds coins, so -1000 leaves 4000.
        rig.currency->DecreaseAngelCoin(c.amount, false);
        EXPECT_EQ(Coin::GetAngelCoin(), 3000 - c.amount);
        EXPECT_EQ(angel.CurrencyAmount(), 3000 - c.amount) << "the counter shows the new balance at once";
        EXPECT_EQ(Flights(angel), std::vector<int>(c.drops, 0)) << "drops carry nothing";
        if (c.drops > 0) {
            EXPECT_EQ(StartOfFirstFlight(angel), engine::Vector2()) << "drops leave from the icon";
        }

        rig.currency->DecreaseDevilCoin(c.amount, true);
        EXPECT_EQ(Coin::GetDemonCoin(), 3000 - c.amount);
        EXPECT_EQ(demon.CurrencyAmount(), 3000 - c.amount);
        EXPECT_TRUE(Flights(demon).empty()) << "an instant spend plays nothing";
    }
}

TEST(CurrencyPanel, SpendsDoNotCompareWithTheBalanceAndStayInTheWalletsRange) {
    WinRig rig(false);
    rig.currency->ShowAllMoney();
    Coin::SetAngelCoin(100);
    // 250 from a balance of 100 is carried out and leaves -150; a caller that must not overdraw
    // has to check first.
    rig.currency->DecreaseAngelCoin(250, true);
    EXPECT_EQ(Coin::GetAngelCoin(), -150);
    EXPECT_EQ(rig.currency->AngelCurrency()->CurrencyAmount(), -150);

    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    Coin::SetAngelCoin(low + 10);
    // The balance is 10 above the lowest int32_t, so subtracting the highest one would wrap round
    // to a positive number without the clamp.
    rig.currency->DecreaseAngelCoin(high, true);
    EXPECT_EQ(Coin::GetAngelCoin(), low) << "clamped, not wrapped";
    EXPECT_EQ(rig.currency->AngelCurrency()->CurrencyAmount(), low);

    Coin::SetDemonCoin(high - 5);
    CurrencyHudWidget& demon = rig.Counter(false);
    // Spending -100 means adding 100 to a balance 5 below the limit, so it stops at the limit. The
    // animation goes by the requested amount: -100 / 1000 + 1 is one drop.
    rig.currency->DecreaseDevilCoin(-100, false);
    EXPECT_EQ(Coin::GetDemonCoin(), high);
    EXPECT_EQ(demon.CurrencyAmount(), high);
    EXPECT_EQ(Flights(demon).size(), 1u);
    const auto messages = rig.shell.log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& line) { return line.find("out of range") != std::string::npos; }));
}

TEST(CurrencyPanel, FlyInsFollowTheCountAndTheDeviceAndNeverTouchTheWallet) {
    struct Case {
        const char* name;
        bool light;
        int32_t coin;
        int32_t count;
        std::vector<int> flights;
    };
    // Normally there is one flight per count, each carrying the coin value; count 0 still sends
    // one flight and a negative count none. On a light device a single flight carries coin x
    // count, even when that is 0 or, for 12 x -3, -36.
    const Case cases[] = {
        {"eight of 12", false, 12, 8, std::vector<int>(8, 12)},
        {"count 0 flies the coin", false, 12, 0, {12}},
        {"count 0 of nothing", false, 0, 1, {0}},
        {"negative count", false, 12, -3, {}},
        {"light: one of the product", true, 12, 8, {96}},
        {"light: count 0 flies one of 0", true, 12, 0, {0}},
        {"light: negative count", true, 12, -3, {-36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinRig rig(false);
        // Marks the device as light, which has to happen before the coins are added, since it
        // decides how they are grouped into flights.
        if (c.light) rig.shell.fps->SavedTestResultLight = DynamicSettings::TestResult::Failed;
        Coin::SetAngelCoin(40);
        Coin::SetDemonCoin(50);
        // An arbitrary amount that has to be unchanged at the end, like the two balances set
        // above.
        rig.currency->CollectedMoney = 9;
        rig.currency->ShowAllMoney();
        CurrencyHudWidget& angel = rig.Counter(true);
        CurrencyHudWidget& demon = rig.Counter(false);

        // A zero position makes the flight start from the strip's own default point for angel
        // coins. The demon call below passes a real position, which is used as it is.
        rig.currency->AddAngelCoin(c.coin, c.count, engine::Vector3());
        EXPECT_EQ(Flights(angel), c.flights);
        if (!c.flights.empty()) {
            EXPECT_EQ(StartOfFirstFlight(angel), LocalOf(angel, Screen(0.38f, 0.65f)));
        }
        rig.currency->AddDemonCoin(c.coin, c.count, engine::Vector3(300, 700, 0));
        EXPECT_EQ(Flights(demon), c.flights);
        if (!c.flights.empty()) {
            EXPECT_EQ(StartOfFirstFlight(demon), LocalOf(demon, {300, 700}));
        }

        EXPECT_EQ(Coin::GetAngelCoin(), 40);
        EXPECT_EQ(Coin::GetDemonCoin(), 50);
        EXPECT_EQ(rig.currency->CollectedMoney, 9);
    }
}

TEST(CurrencyPanel, TheDemonFlyInStartsFromItsOwnDefaultPoint) {
    WinRig rig(false);
    rig.currency->ShowAllMoney();
    CurrencyHudWidget& demon = rig.Counter(false);
    // The zero position selects the default again. It lies at 0.65 of the screen's width, where
    // the angel side uses 0.38 at the same height.
    rig.currency->AddDemonCoin(5, 1, engine::Vector3());
    EXPECT_EQ(StartOfFirstFlight(demon), LocalOf(demon, Screen(0.65f, 0.65f)));
}
