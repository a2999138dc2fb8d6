/*
 * Tests the run file, which keeps a session's options and input as JSON. One test saves a filled
 * RunFile, loads it and compares the two; the others cover null members, merging a file into
 * options already set, and bad content reported as engine::ContentError. Fixtures are read from
 * APP_TEST_FILES, while the round trip writes to the test's temporary directory.
 */
#include "app/RunFile.h"

#include "engine/core/Errors.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace App;
using ::testing::HasSubstr;

namespace {

const std::string kFiles = std::string(APP_TEST_FILES) + "/";

// Compares the serialised form, so a difference that ToJson does not write goes unnoticed.
bool SameEvents(const engine::InputTimeline& a, const engine::InputTimeline& b) { return a.ToJson() == b.ToJson(); }

} // namespace

TEST(RunFile, ARecordedRunReadsBackToTheSameOptionsAndInput) {
    RunFile file;
    file.level = 5;
    file.seed = -42;
    file.rewarded = RewardedOutcome::Unavailable;
    file.cohort = "Pitstops";
    // 1/60 has no exact binary form. The exact comparison after loading holds only if enough
    // digits are written to restore the same double.
    file.frameLength = 1.0 / 60.0;
    file.screenWidth = 720;
    file.screenHeight = 1280;
    file.density = 326.5f;
    // Frames 9 and 10 each hold two events, so their order within a frame must survive too. The
    // last touch is never lifted, which a recording may contain.
    file.input.TouchDown(3, 0, {72, 448}).TouchMove(4, 0, {91.37f, 448}).TouchUp(9, 0).KeyDown(9, engine::KeyCode::Keypad5)
        .KeyUp(10, engine::KeyCode::Keypad5).TouchDown(10, 0, {648, 448});

    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "round_trip.json";
    file.Save(path);
    const RunFile back = RunFile::Load(path);
    EXPECT_EQ(back.level, 5);
    EXPECT_EQ(back.seed, -42);
    EXPECT_EQ(back.rewarded, RewardedOutcome::Unavailable);
    EXPECT_EQ(back.cohort, "Pitstops");
    EXPECT_EQ(back.frameLength, 1.0 / 60.0);
    EXPECT_EQ(back.screenWidth, 720);
    EXPECT_EQ(back.screenHeight, 1280);
    EXPECT_EQ(back.density, 326.5f);
    EXPECT_TRUE(SameEvents(back.input, file.input)) << back.input.ToJson();
    // And written again, the same bytes.
    EXPECT_EQ(back.ToJson(), file.ToJson());
}

TEST(RunFile, NullsMeanTheFilesOwnCohortAndTheGamesFrameRate) {
    RunFile file;
    // Nothing was set, so both optionals must come back empty, not as an empty string or a zero.
    const RunFile back = RunFile::FromJson(file.ToJson());
    EXPECT_FALSE(back.cohort);
    EXPECT_FALSE(back.frameLength);
    EXPECT_TRUE(back.input.Empty());
}

TEST(RunFile, TheCommandLineOverridesTheFile) {
    const RunFile file = RunFile::Load(kFiles + "valid.json");
    // Level and rewarded are set before ApplyTo, which must leave them alone: level stays 9, while
    // the untouched seed takes the file's 7.
    PlayOptions options;
    options.level = 9;
    options.rewarded = RewardedOutcome::Watched;
    file.ApplyTo(options);
    EXPECT_EQ(options.level, 9);
    EXPECT_EQ(options.rewarded, RewardedOutcome::Watched);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.frameLength, 0.02);
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.dpi, 0.0f);
    EXPECT_EQ(file.input.Events().size(), 2u); // the key press expanded
}

TEST(RunFile, MalformedFilesAreContentErrorsNamingTheFileAndMember) {
    struct Case {
        std::string file;
        std::string says;
    };
    // The fixtures fail at different stages: reading, parsing, checking members, and checking that
    // the input events fit together.
    const Case cases[] = {
        {"missing.json", "cannot be read"},
        {"truncated.json", "malformed JSON"},
        {"unknown_member.json", "\"side\": unknown member"},
        {"unfit_input.json", "the finger is not down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            RunFile::Load(kFiles + c.file);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file));
            EXPECT_THAT(error.what(), HasSubstr(c.says));
        }
    }
    // The two long texts fill in the other members and spoil one each: "often" as the rewarded
    // outcome, and a frame length of -1.
    for (const char* text : {R"({"level": 0})", "[]", R"({"level": 1, "seed": 1, "rewarded": "often", "cohort": null,
        "frameLength": null, "screen": [1, 1], "density": 1, "input": {"events": []}})",
                             R"({"level": 1, "seed": 1, "rewarded": "watched", "cohort": null, "frameLength": -1,
        "screen": [1, 1], "density": 1, "input": {"events": []}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(RunFile::FromJson(text), engine::ContentError);
    }
}
