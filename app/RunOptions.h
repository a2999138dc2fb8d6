#pragma once

#include "app/SteeringDriver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the runner backend answers to a rewarded show.
enum class RewardedOutcome { Watched, Declined, Unavailable };

std::string_view RewardedOutcomeName(RewardedOutcome outcome);
std::optional<RewardedOutcome> RewardedOutcomeNamed(std::string_view name);

// The command line of play, checked. Options that a run file can also give are optional here,
// so that the command line overrides the file only where it says something.
struct PlayOptions {
    // --- host ---
    std::optional<int64_t> frames;
    std::optional<double> frameLength;
    std::optional<int64_t> seed;
    bool reset = false;
    std::string dataDir;
    std::string assets;
    int utcOffset = 0;
    std::string inputFile;
    std::string remoteConfig;
    bool online = false;
    std::string platform = "Android";
    std::string language = "English";
    std::optional<int32_t> screenWidth, screenHeight;
    std::optional<float> dpi;
    bool development = false;
    std::vector<int64_t> consoleOpen, consoleClose;

    // --- the run ---
    std::optional<int32_t> level;
    std::optional<Side> side;
    std::optional<Steer> steer;
    int runs = 1;
    bool runsGiven = false;
    double runLimit = 180;
    bool runLimitGiven = false;
    std::optional<RewardedOutcome> rewarded;
    std::optional<std::string> cohort;
    std::optional<double> feverAt;
    std::string recordFile;
    std::string replayFile;
};

// The result of reading the command line: options, help text, or a refusal (exit code 2 and
// its one-line message, without the program's name).
struct ParsedArguments {
    std::optional<PlayOptions> options;
    std::string help;
    std::string error;
};

// Reads play's arguments (argv[0] excluded). Checks every value and the combinations that make
// no sense together; files are only checked later, when they are read.
ParsedArguments ParsePlayArguments(const std::vector<std::string>& arguments, const std::string& defaultDataDir,
                                   const std::string& defaultAssets);

} // namespace App
