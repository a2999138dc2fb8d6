/*
 * Exercises the two coin balances and the saved level through their static functions, then reads
 * the preference keys behind them to see what was really stored. The functions share no object;
 * the preferences are their only common state, and each test's fixture brings its own engine to
 * hold them. Some tests write a raw value under "Level" first, to reach stored states that the
 * level setter would raise to 1. Where a value has to be clamped, the tests also count warnings,
 * so a silent clamp fails as well as a wrong number.
 */
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using Save::LevelSaveData;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class WalletTest : public ::testing::Test {
protected:
    engine::Engine engine; // preferences in memory: every test starts on a fresh install
};

} // namespace

TEST_F(WalletTest, AFreshInstallWritesItsDefaultsOnFirstRead) {
    // This has to come before GetLevel, because that read creates the key.
    EXPECT_FALSE(Prefs::HasKey("Level"));
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    // The fallback of -1 differs from the default level, so a 1 here can only come from a stored
    // value.
    EXPECT_EQ(Prefs::GetInt("Level", -1), 1);

    EXPECT_FALSE(Prefs::HasKey("AngelCoin"));
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
    EXPECT_TRUE(Prefs::HasKey("AngelCoin"));
    EXPECT_FALSE(Prefs::HasKey("DemonCoin")) << "each balance is created by its own first read";
    EXPECT_EQ(Coin::GetDemonCoin(), 0);
    EXPECT_TRUE(Prefs::HasKey("DemonCoin"));
}

TEST_F(WalletTest, IncreaseLevelOnAFreshInstallStoresTwo) {
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 2);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

TEST_F(WalletTest, BalancesMoveByTheAmountAndMayGoNegative) {
    Coin::SetAngelCoin(40);
    Coin::IncreaseAngelCoin(250);
    EXPECT_EQ(Coin::GetAngelCoin(), 290);
    Coin::SetAngelCoin(40);
    Coin::DecreaseAngelCoin(50);
    EXPECT_EQ(Coin::GetAngelCoin(), -10);
    EXPECT_EQ(Prefs::GetInt("AngelCoin"), -10);

    Coin::SetDemonCoin(7);
    Coin::DecreaseDemonCoin(-3); // a negative amount works the other way
    EXPECT_EQ(Coin::GetDemonCoin(), 10);
    EXPECT_EQ(Coin::GetAngelCoin(), -10) << "the two balances are apart";
}

// Balance ± amount is worked out in 64 bits and held inside the 32-bit range.
TEST_F(WalletTest, BalancesAreClampedInsteadOfWrapping) {
    struct Case {
        const char* what;
        int32_t start;
        bool increase;
        int32_t amount;
        int32_t expected;
        // True when the exact result lies outside the range and one warning is due. Landing
        // exactly on a limit is not a clamp.
        bool clamped;
    };
    // Subtracting kMin from 0 gives 2147483648, one above kMax, and adding kMin to -1 gives
    // -2147483649, one below kMin. Both would overflow in 32-bit arithmetic.
    const Case cases[] = {
        {"up to the top", kMax - 5, true, 999999999, kMax, true},
        {"down to the bottom", kMin + 1, false, 10, kMin, true},
        {"subtracting the lowest amount", 0, false, kMin, kMax, true},
        {"adding the lowest amount", -1, true, kMin, kMin, true},
        {"reaching the top exactly", kMax - 1, true, 1, kMax, false},
        {"reaching the bottom exactly", kMin + 1, false, 1, kMin, false},
    };
    for (const Case& c : cases) {
        for (bool angel : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (angel ? " (angel)" : " (demon)"));
            // A new capture for each case and side keeps the counts apart. It also covers the Set
            // call below, so storing a start value near a limit must not warn.
            LogCapture log;
            angel ? Coin::SetAngelCoin(c.start) : Coin::SetDemonCoin(c.start);
            if (angel) c.increase ? Coin::IncreaseAngelCoin(c.amount) : Coin::DecreaseAngelCoin(c.amount);
            else c.increase ? Coin::IncreaseDemonCoin(c.amount) : Coin::DecreaseDemonCoin(c.amount);
            EXPECT_EQ(angel ? Coin::GetAngelCoin() : Coin::GetDemonCoin(), c.expected);
            EXPECT_EQ(log.Count(LogLevel::Warning), c.clamped ? 1u : 0u);
        }
    }

    // The debug action's repeated grants stop at the top.
    Coin::SetDemonCoin(0);
    // Two grants make 1999999998, which still fits; the third would make 2999999997 and is held at
    // 2147483647.
    for (int i = 0; i < 3; ++i) Coin::IncreaseDemonCoin(999999999);
    EXPECT_EQ(Coin::GetDemonCoin(), kMax);
}

TEST_F(WalletTest, DecreaseLevelNeverGoesBelowOne) {
    struct Case {
        int32_t stored;
        int32_t expected;
    };
    // From 7 the result is 6, while 2 and everything below it end at 1. With kMin, a plain 32-bit
    // subtraction of 1 would overflow before any floor could be applied.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{7, 6}, Case{0, 1}, Case{-4, 1}, Case{kMin, 1}}) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("Level", c.stored);
        EXPECT_EQ(LevelSaveData::DecreaseLevel(), c.expected);
        EXPECT_EQ(Prefs::GetInt("Level"), c.expected);
    }
}

// A stored level below 1 (an old debug write) reads as 1 until the next change rewrites it.
TEST_F(WalletTest, AStoredLevelBelowOneReadsAsOne) {
    Prefs::SetInt("Level", 0);
    {
        LogCapture log;
        EXPECT_EQ(LevelSaveData::GetLevel(), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    EXPECT_EQ(Prefs::GetInt("Level"), 0) << "reading does not write";
    // The step starts from the level as read, 1, and not from the stored 0, so the result is 2.
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), 2);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);

    Prefs::SetInt("Level", kMin);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
}

TEST_F(WalletTest, SetLevelStoresAtLeastOne) {
    struct Case {
        int32_t given;
        int32_t stored;
        size_t warnings;
    };
    for (const Case c : {Case{9, 9, 0}, Case{1, 1, 0}, Case{0, 1, 1}, Case{-5, 1, 1}, Case{kMin, 1, 1}}) {
        SCOPED_TRACE(c.given);
        LogCapture log;
        LevelSaveData::SetLevel(c.given);
        EXPECT_EQ(Prefs::GetInt("Level"), c.stored);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST_F(WalletTest, IncreaseLevelHoldsAtTheLargestLevel) {
    LevelSaveData::SetLevel(kMax);
    // Capturing starts after SetLevel, so the one warning belongs to the increase.
    LogCapture log;
    EXPECT_EQ(LevelSaveData::IncreaseLevel(), kMax);
    EXPECT_EQ(Prefs::GetInt("Level"), kMax);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}
