/*
 * Checks that a feature record keeps its values in the engine's preference store under keys built
 * from its own prefix. Values go in through the record's setters and are read back through its
 * getters, or straight from engine::Prefs to show the stored form: a bool is an int, a long is
 * decimal text. The fixture builds a new engine for each test, so save counts start at zero.
 * Setters make a value readable at once without a save; Save() is what flushes.
 */
#include "foundation/kit/AbstractPersistenceController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A feature record with the accessors opened up for the tests.
class FeatureRecord : public Orvane::Kit::AbstractPersistenceController {
public:
    explicit FeatureRecord(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string KeyPrefix() const override { return prefix_; }

    using AbstractPersistenceController::FullKey;
    using AbstractPersistenceController::GetBool;
    using AbstractPersistenceController::GetInt;
    using AbstractPersistenceController::GetLong;
    using AbstractPersistenceController::GetString;
    using AbstractPersistenceController::HasKey;
    using AbstractPersistenceController::SetBool;
    using AbstractPersistenceController::SetInt;
    using AbstractPersistenceController::SetLong;
    using AbstractPersistenceController::SetString;

private:
    std::string prefix_;
};

class PersistenceControllerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    FeatureRecord record{"ClawMachine"};
};

} // namespace

// The full key is "Orvane_", the prefix, "_" and the key, with nothing trimmed or merged, so an
// empty prefix leaves two underscores in a row.
TEST_F(PersistenceControllerTest, KeysAreThePrefixedFamilyUsedAsGiven) {
    FeatureRecord match3("Orvane_Match3");
    match3.SetInt("Score", 7);
    EXPECT_EQ(engine::Prefs::GetInt("Orvane_Orvane_Match3_Score", 0), 7) << "the prefix word stands twice";
    EXPECT_TRUE(match3.HasKey("Score"));
    EXPECT_FALSE(record.HasKey("Score")) << "families never collide";
    EXPECT_EQ(FeatureRecord("").FullKey("k"), "Orvane__k");
}

TEST_F(PersistenceControllerTest, AbsentKeysGiveDefaultsAndWriteNothing) {
    EXPECT_EQ(record.GetInt("Tickets", 3), 3);
    EXPECT_TRUE(record.GetBool("Seen", true));
    EXPECT_FALSE(record.GetBool("Seen", false));
    EXPECT_EQ(record.GetString("Name", "none"), "none");
    // The second and third values don't fit in 32 bits, so a default cut down to int on the way
    // would show here.
    for (int64_t fallback : {int64_t{-42}, int64_t{5'000'000'000}, std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(record.GetLong("Stamp", fallback), fallback);
    }
    for (const char* key : {"Tickets", "Seen", "Name", "Stamp"}) EXPECT_FALSE(record.HasKey(key)) << key;
}

TEST_F(PersistenceControllerTest, TypedValuesReadBackAtOnceWithoutSave) {
    record.SetInt("Tickets", -9);
    record.SetString("Name", "Claw \"one\"");
    record.SetLong("Stamp", -5);
    record.SetLong("Big", std::numeric_limits<int64_t>::max());
    EXPECT_EQ(record.GetInt("Tickets", 0), -9);
    EXPECT_EQ(record.GetString("Name", ""), "Claw \"one\"");
    EXPECT_EQ(engine::Prefs::GetString("Orvane_ClawMachine_Stamp"), "-5");
    EXPECT_EQ(record.GetLong("Stamp", 0), -5);
    EXPECT_EQ(record.GetLong("Big", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(engine.Preferences().SaveCount(), 0);
}

TEST_F(PersistenceControllerTest, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
    record.SetBool("Seen", true);
    EXPECT_EQ(engine::Prefs::GetInt("Orvane_ClawMachine_Seen"), 1);
    record.SetBool("Seen", false);
    // The default of 7 tells a stored 0 from an absent key, which would give 7.
    EXPECT_EQ(engine::Prefs::GetInt("Orvane_ClawMachine_Seen", 7), 0);
    for (int stored : {2, -1}) {
        engine::Prefs::SetInt("Orvane_ClawMachine_Seen", stored);
        // The key is present, so the default of true doesn't count, and 2 and -1 read as false
        // because they aren't 1.
        EXPECT_FALSE(record.GetBool("Seen", true)) << stored;
    }
}

TEST_F(PersistenceControllerTest, ABadStoredLongLogsAndGivesTheDefault) {
    struct Case {
        const char* stored;
        int64_t expected; // with a default of 11
    };
    // 9223372036854775808 is one past the largest int64_t and falls back, while
    // -9223372036854775808 is the smallest and parses. A leading plus and outer spaces are
    // accepted.
    const Case cases[] = {
        {"abc", 11}, {"", 11}, {"12.5", 11}, {"1e3", 11}, {"9223372036854775808", 11}, {"-9223372036854775809", 11},
        {"0x10", 11}, {"--1", 11}, {"+17", 17}, {" 42 ", 42}, {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString("Orvane_ClawMachine_Stamp", c.stored);
        engine::LogCapture log;
        EXPECT_EQ(record.GetLong("Stamp", 11), c.expected);
        // 11 doubles as the mark of a failed parse, so a valid text that means 11 can't join the
        // table without changing this check.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.expected == 11 ? 1u : 0u);
        EXPECT_EQ(engine::Prefs::GetString("Orvane_ClawMachine_Stamp"), c.stored) << "the stored text stays";
    }
    engine::Prefs::SetInt("Orvane_ClawMachine_Other", 5); // another kind under the key reads as absent
    engine::LogCapture quiet;
    // The int 5 is neither converted nor warned about, unlike malformed text.
    EXPECT_EQ(record.GetLong("Other", 3), 3);
    EXPECT_TRUE(quiet.IsQuiet());
}

TEST_F(PersistenceControllerTest, SaveFlushesTheStore) {
    record.SetInt("Tickets", 1);
    EXPECT_TRUE(record.Save());
    EXPECT_EQ(engine.Preferences().SaveCount(), 1);
}
