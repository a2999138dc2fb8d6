#include "app/RunOptions.h"

#include "engine/text/NumberText.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fmt/format.h>

namespace App {
namespace {

// Options game 1 had that no longer exist: a run ends only by one of its own endings.
constexpr std::pair<std::string_view, std::string_view> kRemoved[] = {
    {"--run-seconds", "--run-seconds is gone: a run ends only by one of its own endings (see --run-limit)"},
    {"--outcome", "--outcome is gone: a run ends only by one of its own endings (see --side and --steer)"},
};

bool Finite(double value) { return std::isfinite(value); }

} // namespace

std::string_view RewardedOutcomeName(RewardedOutcome outcome) {
    switch (outcome) {
    case RewardedOutcome::Watched: return "watched";
    case RewardedOutcome::Declined: return "declined";
    case RewardedOutcome::Unavailable: return "unavailable";
    }
    return "watched";
}

std::optional<RewardedOutcome> RewardedOutcomeNamed(std::string_view name) {
    for (RewardedOutcome outcome : {RewardedOutcome::Watched, RewardedOutcome::Declined, RewardedOutcome::Unavailable})
        if (name == RewardedOutcomeName(outcome)) return outcome;
    return std::nullopt;
}

ParsedArguments ParsePlayArguments(const std::vector<std::string>& arguments, const std::string& defaultDataDir,
                                   const std::string& defaultAssets) {
    ParsedArguments result;
    for (const std::string& argument : arguments) {
        for (const auto& [name, message] : kRemoved) {
            if (argument == name || argument.starts_with(std::string(name) + "=")) {
                result.error = std::string(message);
                return result;
            }
        }
    }

    PlayOptions options;
    options.dataDir = defaultDataDir;
    options.assets = defaultAssets;
    std::string screen = "1080x1920", side, steer, rewarded;
    int64_t level = 0, runs = 1;
    int64_t seed = 1;
    float dpi = 400;
    double frameLength = 0, runLimit = 180, feverAt = 0;
    std::string cohort;

    CLI::App cli{"Runs the game headless and prints its log: one level (or --runs N) played to its end under "
                 "automatic steering or a run file, or a number of frames.",
                 "play"};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    auto* framesOption = cli.add_option("--frames", options.frames,
                                        "Run exactly this many frames and start nothing (no driver, no run file)");
    auto* lengthOption =
        cli.add_option("--frame-length", frameLength, "Seconds per frame (default: one over the target frame rate)");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random generator (default 1)");
    cli.add_flag("--reset", options.reset, "Delete the preference database first: a fresh start");
    cli.add_option("--data-dir", options.dataDir, "Where the preference database lives (created when missing)")
        ->capture_default_str();
    cli.add_option("--assets", options.assets, "The content folder")->capture_default_str();
    cli.add_option("--utc-offset", options.utcOffset, "The device's offset from UTC, in minutes")
        ->check(CLI::Range(-14 * 60, 14 * 60))
        ->capture_default_str();
    cli.add_option("--input", options.inputFile,
                   "A JSON input timeline played from the first frame; the driver is off and it is the only input");
    cli.add_option("--remote-config", options.remoteConfig,
                   "The services' remote configuration (JSON); default: remote_config.json in the content folder");
    cli.add_flag("--online", options.online, "Let HTTP requests reach the network (off: they fail as offline)");
    cli.add_option("--platform", options.platform, "Android, IPhone or Desktop")->capture_default_str();
    cli.add_option("--language", options.language, "The system language")->capture_default_str();
    auto* screenOption = cli.add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT (default 1080x1920)");
    auto* dpiOption = cli.add_option("--dpi", dpi, "Screen density; 0 when the device does not report it (default 400)");
    cli.add_flag("--development", options.development, "Run as a development build");
    cli.add_option("--console-open", options.consoleOpen, "Open the debug console at these frames");
    cli.add_option("--console-close", options.consoleClose, "Close the debug console at these frames");

    auto* levelOption = cli.add_option("--level", level, "Store level N (1 or more) before the game loads");
    auto* sideOption = cli.add_option("--side", side, "The side the driver chooses at the first wall: angel or devil "
                                                      "(default angel)");
    auto* steerOption = cli.add_option("--steer", steer,
                                       "own: toward the side's items; other: toward the other side's items after "
                                       "choosing the side; off: never touch the screen (default own)");
    auto* runsOption = cli.add_option("--runs", runs, "Play N runs in a row, then stop at the menu (default 1)");
    auto* limitOption = cli.add_option("--run-limit", runLimit,
                                       "Seconds of game time a run may take from its start request (default 180)");
    auto* rewardedOption = cli.add_option("--rewarded", rewarded,
                                          "Rewarded videos: watched, declined or unavailable (default watched)");
    auto* cohortOption =
        cli.add_option("--cohort", cohort, "The remote configuration's cohort, instead of the file's own");
    auto* feverOption = cli.add_option("--fever-at", feverAt,
                                       "Press the keypad 5 key (the fever start) S seconds after the start request");
    auto* recordOption = cli.add_option("--record", options.recordFile, "Write the run's input and options as a run file");
    auto* replayOption = cli.add_option("--replay", options.replayFile, "Play a run file instead of the driver");

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.help = cli.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.error = error.what();
        return result;
    }
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    if (options.frames && *options.frames < 0) return fail("--frames: must be zero or more");
    if (*lengthOption) {
        if (!(frameLength > 0) || !Finite(frameLength)) return fail("--frame-length: must be a positive number of seconds");
        options.frameLength = frameLength;
    }
    if (*seedOption) options.seed = seed;
    if (*screenOption) {
        const size_t x = screen.find('x');
        const std::optional<int32_t> width = engine::ParseInt32(screen.substr(0, x));
        const std::optional<int32_t> height =
            x == std::string::npos ? std::nullopt : engine::ParseInt32(std::string_view(screen).substr(x + 1));
        if (!width || !height || *width <= 0 || *height <= 0)
            return fail("--screen: expected WIDTHxHEIGHT in pixels, both above 0");
        options.screenWidth = width;
        options.screenHeight = height;
    }
    if (*dpiOption) {
        if (!(dpi >= 0) || !Finite(dpi)) return fail("--dpi: must be a finite number, 0 or more");
        options.dpi = dpi;
    }
    if (*levelOption) {
        if (level < 1 || level > 1'000'000) return fail("--level: must be a level number from 1 to 1000000");
        options.level = static_cast<int32_t>(level);
    }
    if (*sideOption) {
        options.side = SideNamed(side);
        if (!options.side) return fail("--side: expected angel or devil");
    }
    if (*steerOption) {
        options.steer = SteerNamed(steer);
        if (!options.steer) return fail("--steer: expected own, other or off");
    }
    if (*runsOption) {
        if (runs < 1 || runs > 100'000) return fail("--runs: must be a number of runs from 1 to 100000");
        options.runs = static_cast<int>(runs);
        options.runsGiven = true;
    }
    if (*limitOption) {
        if (!(runLimit > 0) || !Finite(runLimit)) return fail("--run-limit: must be a positive number of seconds");
        options.runLimit = runLimit;
        options.runLimitGiven = true;
    }
    if (*rewardedOption) {
        options.rewarded = RewardedOutcomeNamed(rewarded);
        if (!options.rewarded) return fail("--rewarded: expected watched, declined or unavailable");
    }
    if (*cohortOption) {
        if (cohort.empty()) return fail("--cohort: expected the name of a cohort of the remote configuration");
        options.cohort = cohort;
    }
    if (*feverOption) {
        if (!(feverAt >= 0) || !Finite(feverAt)) return fail("--fever-at: must be a finite number of seconds, 0 or more");
        options.feverAt = feverAt;
    }
    if (*recordOption && options.recordFile.empty()) return fail("--record: expected a file name");
    if (*replayOption && options.replayFile.empty()) return fail("--replay: expected a file name");

    // Combinations.
    const bool recording = !options.recordFile.empty(), replaying = !options.replayFile.empty();
    if (options.frames) {
        for (const CLI::Option* option : {sideOption, steerOption, runsOption, limitOption, feverOption, recordOption,
                                          replayOption})
            if (*option) return fail(fmt::format("--frames runs frames only: it cannot be combined with {}", option->get_name()));
    }
    if (recording && replaying) return fail("--record and --replay cannot be combined: a run file plays one run");
    for (const auto& [given, name] : {std::pair{recording, "--record"}, std::pair{replaying, "--replay"}}) {
        if (!given) continue;
        if (options.runs > 1) return fail(fmt::format("{} takes one run: it cannot be combined with --runs above 1", name));
        if (!options.inputFile.empty())
            return fail(fmt::format("{} cannot be combined with --input: the run file holds the run's input", name));
    }
    if (replaying) {
        for (const CLI::Option* option : {sideOption, steerOption, feverOption})
            if (*option) return fail(fmt::format("--replay plays the file's input: it cannot be combined with {}",
                                                 option->get_name()));
    }
    if (!options.inputFile.empty()) {
        for (const CLI::Option* option : {sideOption, steerOption, feverOption})
            if (*option) return fail(fmt::format("--input turns the driver off: it cannot be combined with {}",
                                                 option->get_name()));
    }
    (void)framesOption;
    result.options = std::move(options);
    return result;
}

} // namespace App
