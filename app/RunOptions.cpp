/*
 * Turns the arguments of play into PlayOptions, or into a help text or one error message. Removed
 * option names are refused first, then CLI11 parses the rest, then each given value is checked and
 * copied, and last come the rules on which options go together. Many values wait in local
 * variables so that an option left out stays unset in PlayOptions, where RunFile::ApplyTo can
 * still fill several of them. The names of the rewarded outcomes are shared with the run file's
 * reader and writer.
 */
#include "app/RunOptions.h"

#include "engine/text/NumberText.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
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

// These spellings are also what a run file stores, so changing one makes existing run files
// unreadable. The return after the switch covers a value outside the enumerators.
std::string_view RewardedOutcomeName(RewardedOutcome outcome) {
    switch (outcome) {
    case RewardedOutcome::Watched: return "watched";
    case RewardedOutcome::Declined: return "declined";
    case RewardedOutcome::Unavailable: return "unavailable";
    }
    return "watched";
}

// Compares against RewardedOutcomeName, so the spellings exist once. The match is exact: "Watched"
// gives nullopt. A new outcome has to join this list too, or its name can be written but not read.
std::optional<RewardedOutcome> RewardedOutcomeNamed(std::string_view name) {
    for (RewardedOutcome outcome : {RewardedOutcome::Watched, RewardedOutcome::Declined, RewardedOutcome::Unavailable})
        if (name == RewardedOutcomeName(outcome)) return outcome;
    return std::nullopt;
}

// Expects the arguments without the program name, in command line order. Only the first problem is
// reported, and result.options is set only when every check has passed.
ParsedArguments ParsePlayArguments(const std::vector<std::string>& arguments, const std::string& defaultDataDir,
                                   const std::string& defaultAssets) {
    ParsedArguments result;
    for (const std::string& argument : arguments) {
        for (const auto& [name, message] : kRemoved) {
            // Both forms are caught, "--run-seconds 30" and "--run-seconds=30". This runs before
            // the parser, which would otherwise report the name as an unknown option without the
            // explanation.
            if (argument == name || argument.starts_with(std::string(name) + "=")) {
                result.error = std::string(message);
                return result;
            }
        }
    }

    PlayOptions options;
    // Both defaults must be in place before the options are registered, because
    // capture_default_str copies the current value into the help text.
    options.dataDir = defaultDataDir;
    options.assets = defaultAssets;
    // The starting values here repeat the defaults named in the help texts; they are not copied to
    // options unless the option was given. Without --seed, for example, options.seed stays empty
    // and a run file's seed can take its place.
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
    // The range is 14 hours either way, -840 to 840 minutes. A value outside it ends the parse
    // with a ParseError, so no check follows further down.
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
    // The returned pointer is kept because, after the parse, it tells whether the option was
    // given, even when the value typed equals the default.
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
    auto* runsOption = cli.add_option("--runs", runs,
                                      "Play N runs in a row, then stop at the menu (default: the plan's length; 1 with "
                                      "--plan none, --replay, --record or --input)");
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
    std::string plan;
    std::vector<std::string> rewardedFor, debug;
    std::string offlineAtLevel, offlineInRun;
    double think = 0.6;
    auto* planOption = cli.add_option("--plan", plan,
                                      "The runs' plan (JSON), or none for the defaults only (default "
                                      "runner/tour.json in the content folder)");
    cli.add_option("--rewarded-for", rewardedFor,
                   "PLACEMENT=watched|declined: the outcome of that placement's rewarded videos (repeatable)");
    auto* offlineLevelOption = cli.add_option(
        "--offline-at-level", offlineAtLevel,
        "N[:S]: from the menu of level N on, the device is offline for S seconds of unscaled time (default 10)");
    auto* offlineRunOption = cli.add_option(
        "--offline-in-run", offlineInRun,
        "N:T[:S]: offline from T seconds of game time into the Nth run, for S seconds of unscaled time (default 10)");
    auto* thinkOption = cli.add_option("--think", think,
                                       "Seconds of unscaled time the panel driver waits after a panel shows (default 0.6)");
    cli.add_option("--debug", debug,
                   "FRAME:COMMAND: before that frame, run a debug console action, or Name=value for a property "
                   "(repeatable; needs --development)");

    // CLI11's parse for a vector takes the arguments from its back and uses them up, so it gets a
    // reversed copy.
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
    // Returns a copy of result with the message set and the options still unset, so that each
    // check can be a single return statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    if (options.frames && *options.frames < 0) return fail("--frames: must be zero or more");
    if (*lengthOption) {
        // Written as !(x > 0) rather than x <= 0 because comparisons with NaN are false: this form
        // refuses NaN, the other would let it through. The checks of --dpi, --run-limit,
        // --fever-at and --think follow the same pattern.
        if (!(frameLength > 0) || !Finite(frameLength)) return fail("--frame-length: must be a positive number of seconds");
        options.frameLength = frameLength;
    }
    if (*seedOption) options.seed = seed;
    if (*screenOption) {
        // "1080x1920" has its x at 4, which gives "1080" and "1920". Without an x, the whole text
        // is tried as the width and the height stays empty, so the check below refuses it.
        const size_t x = screen.find('x');
        const std::optional<int32_t> width = engine::ParseInt32(screen.substr(0, x));
        const std::optional<int32_t> height =
            x == std::string::npos ? std::nullopt : engine::ParseInt32(std::string_view(screen).substr(x + 1));
        if (!width || !height || *width <= 0 || *height <= 0)
            return fail("--screen: expected WIDTHxHEIGHT in pixels, both above 0");
        // The two are set as a pair; RunFile::ApplyTo looks at the width only to decide whether
        // both are taken from the run file.
        options.screenWidth = width;
        options.screenHeight = height;
    }
    if (*dpiOption) {
        if (!(dpi >= 0) || !Finite(dpi)) return fail("--dpi: must be a finite number, 0 or more");
        options.dpi = dpi;
    }
    if (*levelOption) {
        // The bounds equal those in RunFile::FromJson, so a level accepted here can be read back
        // from a recorded run. The test is made on the 64-bit value, before the cast narrows it.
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
        // Tells a typed "--runs 1" from the option left out, in which case the plan may set the
        // number.
        options.runsGiven = true;
    }
    if (*limitOption) {
        if (!(runLimit > 0) || !Finite(runLimit)) return fail("--run-limit: must be a positive number of seconds");
        options.runLimit = runLimit;
        options.runLimitGiven = true;
    }
    if (*rewardedOption) {
        // An unknown name leaves the optional empty, and the next line turns that into the error.
        options.rewarded = RewardedOutcomeNamed(rewarded);
        if (!options.rewarded) return fail("--rewarded: expected watched, declined or unavailable");
    }
    if (*cohortOption) {
        // A run file's reader refuses an empty cohort name too.
        if (cohort.empty()) return fail("--cohort: expected the name of a cohort of the remote configuration");
        options.cohort = cohort;
    }
    if (*feverOption) {
        // Zero is allowed here, unlike for the run limit: it means the moment of the start
        // request.
        if (!(feverAt >= 0) || !Finite(feverAt)) return fail("--fever-at: must be a finite number of seconds, 0 or more");
        options.feverAt = feverAt;
    }
    // Further down, an empty file name stands for "not recording" or "not replaying". Without
    // these two checks, an empty name on the command line would silently drop the option.
    if (*recordOption && options.recordFile.empty()) return fail("--record: expected a file name");
    if (*replayOption && options.replayFile.empty()) return fail("--replay: expected a file name");

    if (*planOption) {
        if (plan.empty()) return fail("--plan: expected a plan file or none");
        // "none" gives an empty planFile with planGiven set, while leaving the option out gives
        // the default path with planGiven unset.
        options.planGiven = true;
        options.planFile = plan == "none" ? std::string() : plan;
    } else {
        // Built after the parse so that it follows --assets: with "content" the path is
        // content/runner/tour.json.
        options.planFile = (std::filesystem::path(options.assets) / "runner" / "tour.json").string();
    }
    for (const std::string& entry : rewardedFor) {
        // The split is at the first equals sign, so "A=declined" stores false under "A".
        // "unavailable" is not accepted for a single placement, as the stored value is only a yes
        // or no for watched.
        const size_t equals = entry.find('=');
        const std::string placement = entry.substr(0, equals);
        const std::string outcome = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        if (equals == std::string::npos || placement.empty() || (outcome != "watched" && outcome != "declined"))
            return fail(fmt::format("--rewarded-for: expected PLACEMENT=watched or PLACEMENT=declined, got \"{}\"", entry));
        // When a placement is named twice, the later entry replaces the earlier one.
        options.rewardedFor[placement] = outcome == "watched";
    }
    // "A:B[:C]" split at the colons.
    auto parts = [](const std::string& text) {
        // The result has at least one piece, since the rest after the last colon is added even
        // when it is empty; callers can therefore read pieces[0] without a test. "2:30:5" gives
        // "2", "30" and "5", and "2:" gives "2" and an empty piece.
        std::vector<std::string> pieces;
        size_t from = 0;
        for (size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
            pieces.push_back(text.substr(from, colon - from));
        pieces.push_back(text.substr(from));
        return pieces;
    };
    auto seconds = [](const std::string& text, bool positive) -> std::optional<double> {
        // The text is read with float precision and then widened, so "0.1" becomes about
        // 0.1000000015. `positive` shuts out zero for lengths of time, while a starting time may
        // be zero.
        const std::optional<float> value = engine::ParseFloat(text);
        if (!value || !Finite(*value) || *value < 0 || (positive && *value == 0)) return std::nullopt;
        return static_cast<double>(*value);
    };
    if (*offlineLevelOption) {
        const std::vector<std::string> pieces = parts(offlineAtLevel);
        const std::optional<int32_t> fromLevel = engine::ParseInt32(pieces[0]);
        // The 10 seconds apply only when the piece is absent. One that is present but does not
        // parse leaves span empty and is refused. So "3" means level 3 for 10 seconds, "3:5" means
        // 5 seconds, and "3:5:1" has a piece too many.
        const std::optional<double> span = pieces.size() > 1 ? seconds(pieces[1], true) : std::optional<double>(10);
        if (pieces.size() > 2 || !fromLevel || *fromLevel < 1 || !span)
            return fail("--offline-at-level: expected N[:S], a level number from 1 and a positive number of seconds");
        options.offlineAtLevel = OfflineAtLevel{*fromLevel, *span};
    }
    if (*offlineRunOption) {
        const std::vector<std::string> pieces = parts(offlineInRun);
        const std::optional<int32_t> run = engine::ParseInt32(pieces[0]);
        // The start time has no default, so "2" alone is refused. "2:30" goes offline 30 seconds
        // into the second run for 10 seconds, and "2:30:5" does so for 5.
        const std::optional<double> at = pieces.size() > 1 ? seconds(pieces[1], false) : std::nullopt;
        const std::optional<double> span = pieces.size() > 2 ? seconds(pieces[2], true) : std::optional<double>(10);
        if (pieces.size() < 2 || pieces.size() > 3 || !run || *run < 1 || !at || !span)
            return fail("--offline-in-run: expected N:T[:S], a run from 1, seconds of game time from 0 and a positive "
                        "number of seconds");
        options.offlineInRun = OfflineInRun{*run, *at, *span};
    }
    if (*thinkOption) {
        if (!(think >= 0) || !Finite(think)) return fail("--think: must be a finite number of seconds, 0 or more");
        options.think = think;
    }
    for (const std::string& entry : debug) {
        // Only the first colon separates, so the command itself may contain more of them.
        const size_t colon = entry.find(':');
        const std::optional<int32_t> frame = colon == std::string::npos ? std::nullopt : engine::ParseInt32(entry.substr(0, colon));
        const std::string command = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        // A leading equals sign is refused because it would leave the property without a name.
        if (!frame || *frame < 1 || command.empty() || command.front() == '=')
            return fail(fmt::format("--debug: expected FRAME:COMMAND (a frame from 1, an action or Name=value), got \"{}\"", entry));
        DebugCommand parsed{*frame, command, std::nullopt};
        // "120:Speed=2" becomes frame 120, name "Speed" and value "2". Without an equals sign the
        // value stays nullopt, which marks an action; "Speed=" still counts as a property, with an
        // empty value.
        if (const size_t equals = command.find('='); equals != std::string::npos) {
            parsed.name = command.substr(0, equals);
            parsed.value = command.substr(equals + 1);
        }
        options.debug.push_back(std::move(parsed));
    }
    // Tested after the loop, so a malformed --debug entry is reported before the absent
    // --development.
    if (!options.debug.empty() && !options.development)
        return fail("--debug needs --development: the debug options exist only in a development run");

    // Combinations.
    const bool recording = !options.recordFile.empty(), replaying = !options.replayFile.empty();
    if (options.frames) {
        // What counts is that the option was typed, not its value: "--think 0.6" is refused
        // although it is the default. Options not listed, such as --level and --input, may
        // accompany --frames. The message names the first match in this list's order, not the
        // command line's.
        for (const CLI::Option* option : {sideOption, steerOption, runsOption, limitOption, feverOption, recordOption,
                                          replayOption, planOption, offlineRunOption, thinkOption})
            if (*option) return fail(fmt::format("--frames runs frames only: it cannot be combined with {}", option->get_name()));
    }
    if (recording && replaying) return fail("--record and --replay cannot be combined: a run file plays one run");
    for (const auto& [given, name] : {std::pair{recording, "--record"}, std::pair{replaying, "--replay"}}) {
        if (!given) continue;
        // An explicit "--runs 1" passes, since it agrees with the single run of a run file.
        if (options.runs > 1) return fail(fmt::format("{} takes one run: it cannot be combined with --runs above 1", name));
        if (!options.inputFile.empty())
            return fail(fmt::format("{} cannot be combined with --input: the run file holds the run's input", name));
    }
    if (replaying) {
        // These three shape the driver's input, which the file's input replaces. --level, --seed
        // and --rewarded stay allowed, because RunFile::ApplyTo lets the command line win over the
        // file.
        for (const CLI::Option* option : {sideOption, steerOption, feverOption})
            if (*option) return fail(fmt::format("--replay plays the file's input: it cannot be combined with {}",
                                                 option->get_name()));
    }
    // --record and --replay together with --input were already turned away above, so here the
    // timeline is the only source of input.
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
