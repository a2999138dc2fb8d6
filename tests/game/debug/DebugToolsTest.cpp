// The debug canvas's components, each on a small scene built in code.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/debug/DebugController.h"
#include "game/debug/FPSPrinter.h"
#include "game/debug/SlowmoToggler.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(FPSPrinterTest, TheAverageIsZeroWithoutGameTimeOrAFiniteQuotient) {
    struct Case {
        int64_t frames;
        double gameTime;
        int32_t average;
    };
    // Converting an infinite or NaN quotient to an integer is undefined in C++, so such rows must
    // give 0 before any conversion. In the last row 119 / 2 is 59.5, which is cut to 59 and not
    // rounded to 60.
    const Case cases[] = {
        {0, 0.0, 0},
        {12, 0.0, 0},
        {12, std::numeric_limits<double>::denorm_min(), 0}, // the quotient overflows to infinity
        {12, std::numeric_limits<double>::quiet_NaN(), 0},
        {120, 2.0, 60},
        {119, 2.0, 59}, // truncated
    };
    for (const Case& each : cases)
        EXPECT_EQ(FPSPrinter::AverageFrameRate(each.frames, each.gameTime), each.average)
            << each.frames << " frames over " << each.gameTime << " s";
}

TEST(FPSPrinterTest, WritesZeroWhileTheGameIsPausedFromTheStart) {
    engine::LogCapture log; // long frames drop physics time, which does not matter here
    engine::Engine engine;
    engine::Object& object = engine::Object::Create("FPS");
    engine::Label& text = object.AddComponent<engine::Label>();
    FPSPrinter& printer = object.AddComponent<FPSPrinter>();
    // The console opened at launch: frames pass, game time does not.
    engine::Time::SetScale(0);
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    // Checked first, because the expected zero average rests on no game time having passed.
    EXPECT_EQ(engine::Time::GameTimeAsDouble(), 0.0);
    EXPECT_EQ(printer.avgFrameRate, 0);
    // The second figure is the rate of the current frame: with time stopped its length is 0 and
    // the quotient infinite. Later, frames of 0.25 s give 4.
    EXPECT_EQ(text.Text(), "0 FPS  Infinity");

    engine::Time::SetScale(1);
    for (int i = 0; i < 60; ++i) engine.Step(0.25);
    EXPECT_GT(printer.avgFrameRate, 0);
    // The average is taken from the printer, as the paused frames at the start make a fixed number
    // a poor expectation.
    EXPECT_EQ(text.Text(), std::to_string(printer.avgFrameRate) + " FPS  4");
}

TEST(SlowmoTogglerTest, QuarterSpeedAndBack) {
    engine::Engine engine;
    SlowmoToggler& toggler = engine::Object::Create("Slowmo").AddComponent<SlowmoToggler>();
    toggler.Slowmo(true);
    // The scale is global engine state, so the effect is read from the clock and not from the
    // toggler.
    EXPECT_EQ(engine::Time::Scale(), 0.25f);
    toggler.Slowmo(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST(DebugControllerTest, LevelAndCoinCheatsGoThroughTheWallet) {
    engine::Engine engine;
    auto& cheats = engine::Object::Create("Debug").AddComponent<Orvane::Optimisation::Debugging::DebugController>();

    cheats.SetLevel(7);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 7);
    cheats.SetLevel(0); // never below level 1
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);

    // The button variant takes its amount from this field, while the devil call below is given 40
    // directly. Each must reach its own wallet.
    cheats.buttonAmount = 250;
    cheats.GiveButtonAngelCurrency();
    cheats.GiveDevilCurrency(40);
    EXPECT_EQ(Coin::GetAngelCoin(), 250);
    EXPECT_EQ(Coin::GetDemonCoin(), 40);

    // A lot of coins, three times over, stays at the top of the range.
    cheats.GiveAlotOfCoins();
    cheats.GiveAlotOfCoins();
    // From 250, two calls give 1000000249 and 2000000248. The third would pass 2147483647, where a
    // plain addition would overflow, so the wallet must stop at the limit.
    cheats.GiveAlotOfCoins();
    EXPECT_EQ(Coin::GetAngelCoin(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Coin::GetDemonCoin(), std::numeric_limits<int32_t>::max());
}

} // namespace
