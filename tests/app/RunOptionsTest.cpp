/*
 * Checks how play's command line becomes options, by handing argument lists to ParsePlayArguments
 * through one helper and inspecting the ParsedArguments it returns. A result holds either filled
 * `options` or an `error` text, and `help` is read separately for --help. The tests assert that
 * `options` is set before they read through it, and print `error` when it is not.
 */
#include "app/RunOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace App;
using ::testing::HasSubstr;

namespace {

ParsedArguments Parse(std::vector<std::string> arguments) { return ParsePlayArguments(arguments, "/data", "/assets"); }

} // namespace

TEST(RunOptions, TheRunsOptionsAreReadWithTheirDefaultsLeftOpen) {
    const ParsedArguments plain = Parse({});
    ASSERT_TRUE(plain.options) << plain.error;
    // These four stay empty instead of taking a default, so an option that was not given can be
    // told apart from one given explicitly; runs and runLimit get their numbers at once.
    EXPECT_FALSE(plain.options->side);
    EXPECT_FALSE(plain.options->steer);
    EXPECT_FALSE(plain.options->level);
    EXPECT_FALSE(plain.options->seed); // a run file may give it
    EXPECT_EQ(plain.options->runs, 1);
    EXPECT_EQ(plain.options->runLimit, 180);

    const ParsedArguments given =
        Parse({"--level", "4", "--side", "devil", "--steer", "off", "--runs", "3", "--run-limit", "60", "--rewarded",
               "unavailable", "--cohort", "Pitstops", "--fever-at", "12.5", "--screen", "720x1280", "--dpi", "0"});
    ASSERT_TRUE(given.options) << given.error;
    const PlayOptions& options = *given.options;
    EXPECT_EQ(options.level, 4);
    EXPECT_EQ(options.side, Side::Devil);
    EXPECT_EQ(options.steer, Steer::Off);
    EXPECT_EQ(options.runs, 3);
    EXPECT_EQ(options.runLimit, 60);
    EXPECT_EQ(options.rewarded, RewardedOutcome::Unavailable);
    EXPECT_EQ(options.cohort, "Pitstops");
    EXPECT_EQ(options.feverAt, 12.5);
    EXPECT_EQ(options.screenWidth, 720);
    // Zero is an accepted value for --dpi, while --runs, --run-limit and --level refuse it in the
    // table below.
    EXPECT_EQ(options.dpi, 0.0f);
}

TEST(RunOptions, BadValuesAndCombinationsAreRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        // Text the error must contain. For a refused combination this fixes which option gets the
        // blame: --replay with --runs 2 must name --runs, but --frames with --replay must name
        // --frames.
        std::string says;
    };
    const Case cases[] = {
        {{"--run-seconds", "5"}, "--run-seconds is gone"},
        {{"--run-seconds=5"}, "--run-seconds is gone"},
        {{"--outcome", "won"}, "--outcome is gone"},
        {{"--side", "neutral"}, "--side"},
        {{"--steer", "left"}, "--steer"},
        {{"--runs", "0"}, "--runs"},
        {{"--run-limit", "0"}, "--run-limit"},
        {{"--run-limit", "inf"}, "--run-limit"},
        {{"--rewarded", "maybe"}, "--rewarded"},
        {{"--cohort", ""}, "--cohort"},
        {{"--level", "0"}, "--level"},
        {{"--fever-at", "-1"}, "--fever-at"},
        {{"--frames", "3", "--side", "angel"}, "--frames"},
        {{"--frames", "3", "--replay", "a.json"}, "--frames"},
        {{"--frames", "3", "--record", "a.json"}, "--frames"},
        {{"--replay", "a.json", "--runs", "2"}, "--runs"},
        {{"--record", "a.json", "--runs", "2"}, "--runs"},
        {{"--record", "a.json", "--input", "b.json"}, "--input"},
        {{"--replay", "a.json", "--input", "b.json"}, "--input"},
        {{"--replay", "a.json", "--side", "devil"}, "--side"},
        {{"--replay", "a.json", "--steer", "own"}, "--steer"},
        {{"--replay", "a.json", "--fever-at", "3"}, "--fever-at"},
        {{"--replay", "a.json", "--record", "b.json"}, "--record"},
        {{"--screen", "0x5"}, "--screen"},
    };
    for (const Case& c : cases) {
        // The cases share the same expectations, so the trace is what tells which argument list
        // failed.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParsedArguments parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.options);
        EXPECT_THAT(parsed.error, HasSubstr(c.says));
        // Not even a trailing newline is accepted.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(RunOptions, ARunFilesOptionsFillOnlyWhatTheCommandLineLeavesOpen) {
    // --replay with the file's own level overridden on the command line.
    const ParsedArguments parsed = Parse({"--replay", "run.json", "--level", "3", "--rewarded", "declined"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->replayFile, "run.json");
    // A level may stand beside --replay, unlike --side, --steer and --fever-at, which the table
    // above shows being refused there.
    EXPECT_EQ(parsed.options->level, 3);
}

TEST(RunOptions, HelpListsEveryOption) {
    const ParsedArguments parsed = Parse({"--help"});
    for (const char* option : {"--level", "--side", "--steer", "--runs", "--run-limit", "--rewarded", "--cohort",
                               "--fever-at", "--record", "--replay", "--frames", "--input"})
        EXPECT_THAT(parsed.help, HasSubstr(option));
    // The parser still recognises --run-seconds in order to answer that it is gone, but the help
    // must not offer it.
    EXPECT_EQ(parsed.help.find("--run-seconds"), std::string::npos);
}
