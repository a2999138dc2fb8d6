/*
 * Hosts a whole play in-process and gathers what happened into a PlayResult. Play parses the
 * arguments and captures the log around Host, which builds a PlaySession, steps it until the play
 * script is done and reads the game state after each step to fill one RunFacts per run. Refused
 * arguments, errors and hangs come back as an exit code with a failure text. The transcript is put
 * together last, from the captured log plus Host's closing line, and LinesInOrder matches patterns
 * against such text.
 */
#include "ScenarioRig.h"

#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "app/Transcript.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "game/level/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <filesystem>
#include <fmt/format.h>
#include <regex>
#include <sstream>

namespace ScenarioTests {
namespace {

namespace fs = std::filesystem;

// play's allowance for the boot and each return to the menu, in game seconds.
constexpr double kScriptAllowance = 120;

// "run: reported won after 3.0 s at ..." of the latest report.
std::optional<double> LatestReportDelay(const std::vector<engine::LogEntry>& log) {
    static const std::regex report(R"(^run: reported (won|failed) after ([0-9.]+) s)");
    // Searches from the newest entry back, because the log holds the reports of earlier runs too.
    // "run: reported won after 3.0 s" yields 3.0, the second group.
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        std::smatch match;
        if (std::regex_search(entry->message, match, report)) return std::stod(match[2].str());
    }
    return std::nullopt;
}

// A data directory of the play's own, as fresh as play --reset makes it; ctest runs several
// test processes at once.
fs::path FreshDataDirectory() {
    // The counter keeps plays within one process apart, and the process id in the name keeps
    // parallel processes apart.
    static int plays = 0;
    const fs::path directory = fs::path(testing::TempDir()) / fmt::format("scenario-{}-{}", ::getpid(), plays++);
    // Process ids get reused, so a directory left by an earlier process may already have this
    // name.
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}

// Everything from the engine's construction on, through the session play itself uses.
int Host(App::PlayOptions options, PlayResult& result, const engine::LogCapture& capture,
         const FrameObserver& observer) {
    engine::InputTimeline replay;
    if (!options.replayFile.empty()) {
        try {
            const App::RunFile file = App::RunFile::Load(options.replayFile);
            // Must happen before the session is built, since the session takes its options from
            // here. `options` is Host's own copy, so the caller's arguments stay as they were.
            file.ApplyTo(options);
            replay = file.input;
        } catch (const engine::Error& bad) {
            result.failure = bad.what();
            return 2;
        }
    }
    const fs::path dataDir = FreshDataDirectory();
    // Declared before the session and therefore destroyed after it, so the directory goes only
    // once the session is gone, on early returns and exceptions too. The error_code overload
    // reports a failed removal without throwing from the destructor.
    struct Cleanup {
        fs::path directory;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(directory, ignored);
        }
    } cleanup{dataDir};
    options.dataDir = dataDir.string();
    options.reset = true;

    App::PlaySession session(options, replay);
    try {
        session.UseServices();
    } catch (const engine::Error& bad) {
        result.failure = bad.what();
        return 2;
    }
    session.Boot();
    App::PlayScript& script = session.Script();
    App::Transcript& transcript = session.Transcript();

    bool open = false;
    int chests = 0;
    const engine::EventToken chestToken = FinishController::chestOpened.Add([&](bool) {
        // Chests count only between a run's start and its finish state; the event's bool is
        // ignored.
        if (open) ++chests;
    });
    // chestOpened is static and the handler holds references to Host's locals, so it has to be
    // removed on every way out of Host.
    struct Unlisten {
        engine::EventToken token;
        ~Unlisten() { FinishController::chestOpened.Remove(token); }
    } unlisten{chestToken};
    // The run's facts at its start and at its finish state, before the panel's button rebuilds
    // the level.
    auto watch = [&] {
        const GameManager* manager = transcript.Manager();
        if (manager == nullptr) return;
        const GameState state = manager->CurrentGameState();
        // `open` turns a state that lasts many frames into a single event: the first Gameplay
        // frame adds one entry, and the first finish frame closes it. A run that never finishes
        // keeps its entry with outcome None.
        if (!open && state == GameState::Gameplay) {
            open = true;
            chests = 0;
            RunFacts& run = result.runs.emplace_back();
            const LevelController* levels = transcript.Levels();
            const LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
            run.level = levels != nullptr ? levels->levelCount : 0;
            run.levelId = level != nullptr ? level->levelID : 0;
            run.storedBefore = Save::LevelSaveData::GetLevel();
        } else if (open && (state == GameState::FinishSuccess || state == GameState::FinishFail)) {
            open = false;
            // The entry added when `open` was set; nothing else appends to runs in between.
            RunFacts& run = result.runs.back();
            run.outcome = state;
            run.ending = transcript.Ending();
            run.reportDelay = LatestReportDelay(capture.Entries());
            run.storedAfter = Save::LevelSaveData::GetLevel();
            run.isFallFail = PlayerController::isFallFail;
            run.chestsOpened = chests;
        }
    };

    // One allowance covers the boot and one more goes with each run. With one run and a limit of
    // 180 s this is 120 + 1 * (180 + 120) = 420 game seconds; with two runs it is 720.
    const double allowance = kScriptAllowance + session.Options().runs * (options.runLimit + kScriptAllowance);
    const double cap = std::ceil(allowance / session.FrameLength());
    int64_t ran = 0;
    int exitCode = 0;
    while (!script.Done()) {
        // Counts frames, not wall-clock time, so a slow machine does not give up earlier.
        if (static_cast<double>(ran) >= cap) {
            result.failure = fmt::format("the game did not reach {} within {} frames", script.Waiting(), ran);
            engine::Log::Error("play: gave up after {} frames waiting for {}", ran, script.Waiting());
            exitCode = 1;
            break;
        }
        session.Step(ran, session.FrameLength());
        // Has to come before script.AfterFrame(), so that the finish state is read before the
        // script can react to this frame and move the game on.
        watch();
        if (observer) observer(session);
        ++ran;
        script.AfterFrame();
    }
    App::Transcript::ReportStored();
    const float gameTime = engine::Time::GameTime();
    // A hang has already set its own failure text, which the script's must not replace.
    if (exitCode == 0 && script.Failed()) {
        result.failure = script.Failure();
        exitCode = 1;
    }
    // Only a play that succeeded is saved, so a failed one does not write a recording.
    if (exitCode == 0 && !options.recordFile.empty()) session.Recording().Save(options.recordFile);
    session.Engine().Shutdown();
    // Parked in result.transcript for the moment; Play moves it behind the log lines.
    if (exitCode == 0)
        result.transcript += fmt::format("Ran {} frames; game time {} s\n", ran, engine::FloatToShortestText(gameTime));
    return exitCode;
}

} // namespace

std::vector<std::string> PlayResult::Noisy() const {
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log)
        if (entry.level != engine::LogLevel::Info) lines.push_back(engine::Log::Line(entry));
    return lines;
}

std::string PlayResult::Lines(std::string_view prefix) const {
    std::string lines;
    // Entries above or below Info are kept whatever their text. The prefix is compared with the
    // bare message, before Log::Line adds its stamp.
    for (const engine::LogEntry& entry : log)
        if (entry.level != engine::LogLevel::Info || std::string_view(entry.message).starts_with(prefix))
            lines += engine::Log::Line(entry) + "\n";
    if (!failure.empty()) lines += "failure: " + failure + "\n";
    return lines;
}

PlayResult Play(const std::vector<std::string>& arguments) { return Play(arguments, FrameObserver{}); }

PlayResult Play(const std::vector<std::string>& arguments, const FrameObserver& observer) {
    PlayResult result;
    // The scenarios play their own runs: the defaults only, unless they name a plan.
    std::vector<std::string> withPlan = arguments;
    // {"--level", "1"} becomes {"--level", "1", "--plan", "none"}, while a caller's own --plan is
    // left alone.
    if (std::find(arguments.begin(), arguments.end(), "--plan") == arguments.end()) {
        withPlan.push_back("--plan");
        withPlan.push_back("none");
    }
    App::ParsedArguments parsed = App::ParsePlayArguments(withPlan, testing::TempDir(), ASSETS_DIR);
    if (!parsed.options) {
        result.exitCode = 2;
        result.failure = parsed.error;
        return result;
    }
    std::string ran;
    {
        // Covers Host from construction to shutdown. The entries are copied out before the block
        // ends, because the capture does not live beyond it.
        engine::LogCapture capture;
        try {
            result.exitCode = Host(std::move(*parsed.options), result, capture, observer);
        } catch (const std::exception& failure) {
            // Runs gathered before the exception stay in result, as Host fills it by reference.
            result.exitCode = 1;
            result.failure = failure.what();
        }
        result.log = capture.Entries();
        ran = std::move(result.transcript);
    }
    // A moved-from string has an unspecified value, so it is cleared before the log lines are
    // appended.
    result.transcript.clear();
    for (const engine::LogEntry& entry : result.log) result.transcript += engine::Log::Line(entry) + "\n";
    result.transcript += ran;
    return result;
}

testing::AssertionResult LinesInOrder(const std::string& transcript, const std::vector<std::string>& patterns) {
    std::vector<std::regex> compiled(patterns.begin(), patterns.end());
    std::istringstream lines(transcript);
    std::string line;
    size_t next = 0;
    // A line is used up by at most one pattern: {"a", "b"} fails on the single line "a b" but
    // passes on "a b" followed by "b". Taking the earliest match leaves the most lines for the
    // patterns that follow. An empty pattern list succeeds.
    while (next < compiled.size() && std::getline(lines, line))
        if (std::regex_search(line, compiled[next])) ++next;
    if (next == patterns.size()) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    // `next` is the first pattern left unmatched, and the one before it shows how far the
    // transcript got.
    failure << "no line matching /" << patterns[next] << "/";
    if (next > 0) failure << " after the line matching /" << patterns[next - 1] << "/";
    return failure;
}

std::string_view StateName(GameState state) {
    switch (state) {
    case GameState::None: return "None (no finish state)";
    case GameState::Loading: return "Loading";
    case GameState::Menu: return "Menu";
    case GameState::Gameplay: return "Gameplay";
    case GameState::FinishSuccess: return "FinishSuccess";
    case GameState::FinishFail: return "FinishFail";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when an enumerator is not handled.
    return "?";
}

} // namespace ScenarioTests
