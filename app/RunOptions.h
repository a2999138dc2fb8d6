#pragma once

#include "app/SteeringDriver.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the runner backend answers to a rewarded show.
enum class RewardedOutcome { Watched, Declined, Unavailable };

std::string_view RewardedOutcomeName(RewardedOutcome outcome);
std::optional<RewardedOutcome> RewardedOutcomeNamed(std::string_view name);

// --offline-at-level N[:S]: from the menu of level N on, offline for S seconds of unscaled time.
struct OfflineAtLevel {
    int32_t level = 1;
    double seconds = 10;
};
// --offline-in-run N:T[:S]: offline from T seconds of game time into the Nth run (from 1), for
// S seconds of unscaled time.
struct OfflineInRun {
    int run = 1;
    double at = 0;
    double seconds = 10;
};
// --debug FRAME:COMMAND: an action's name, or Name=value for a property.
struct DebugCommand {
    int64_t frame = 0;
    std::string name;
    std::optional<std::string> value; // a property's new value; nullopt: an action
};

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

    // --- the panels ---
    // The plan file; empty with --plan none. Resolved against --assets when not given.
    std::string planFile;
    bool planGiven = false;
    // --rewarded-for PLACEMENT=watched|declined.
    std::map<std::string, bool, std::less<>> rewardedFor;
    std::optional<OfflineAtLevel> offlineAtLevel;
    std::optional<OfflineInRun> offlineInRun;
    // Seconds of unscaled time the panel driver waits after a panel shows before it taps.
    double think = 0.6;
    std::vector<DebugCommand> debug;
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
