#include "ScenarioRig.h"

#include "app/PlayScript.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "app/Transcript.h"
#include "engine/audio/AudioPlays.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/text/NumberText.h"
#include "foundation/utilities/InputHandler.h"
#include "game/level/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace ScenarioTests {
namespace {

namespace fs = std::filesystem;

// play's allowance for the boot and each return to the menu, in game seconds.
constexpr double kScriptAllowance = 120;

// The density drags are measured in, as play measures it.
float DragDensity() {
    const float game = Pellarin::Utilities::InputHandler::ScreenDPI();
    if (game > 0 && std::isfinite(game)) return game;
    const float screen = engine::Screen::Dpi();
    if (screen > 0 && std::isfinite(screen)) return screen;
    return Pellarin::Utilities::InputHandler::kDefaultCustomDPI;
}

// The camera switches, one line each, as play prints them.
class CameraLines {
public:
    void Report() {
        for (engine::CameraBrain* brain : engine::FindAll<engine::CameraBrain>()) {
            size_t& seen = seen_[brain];
            const auto& history = brain->History();
            for (; seen < history.size(); ++seen)
                engine::Log::Info("camera: '{}' -> '{}' over {} s", history[seen].fromName, history[seen].toName,
                                  engine::FloatToShortestText(history[seen].blendTime));
        }
    }

private:
    std::map<const engine::CameraBrain*, size_t> seen_;
};

// "run: reported won after 3.0 s at ..." of the latest report.
std::optional<double> LatestReportDelay(const std::vector<engine::LogEntry>& log) {
    static const std::regex report(R"(^run: reported (won|failed) after ([0-9.]+) s)");
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        std::smatch match;
        if (std::regex_search(entry->message, match, report)) return std::stod(match[2].str());
    }
    return std::nullopt;
}

// Everything from the engine's construction on, so the options are applied the way play does.
int Host(App::PlayOptions options, PlayResult& result, const engine::LogCapture& capture) {
    engine::InputTimeline replay;
    if (!options.replayFile.empty()) {
        try {
            const App::RunFile file = App::RunFile::Load(options.replayFile);
            file.ApplyTo(options);
            replay = file.input;
        } catch (const engine::Error& bad) {
            result.failure = bad.what();
            return 2;
        }
    }
    const int64_t seed = options.seed.value_or(1);
    const int32_t screenWidth = options.screenWidth.value_or(1080);
    const int32_t screenHeight = options.screenHeight.value_or(1920);
    const float dpi = options.dpi.value_or(400);
    const App::RewardedOutcome rewarded = options.rewarded.value_or(App::RewardedOutcome::Watched);
    const std::string remoteConfig = options.remoteConfig.empty()
                                         ? (fs::path(options.assets) / "remote_config.json").string()
                                         : options.remoteConfig;

    engine::EngineSettings settings;
    settings.assets = options.assets;
    settings.device.streamingAssets = fs::path(options.assets) / "streaming";
    settings.screen = {screenWidth, screenHeight, dpi};
    settings.seed = static_cast<uint64_t>(seed);
    settings.utcOffsetMinutes = options.utcOffset;
    engine::Engine engine(settings);

    engine::RunnerServicesSettings services;
    services.remoteConfiguration = remoteConfig;
    services.cohort = options.cohort.value_or("");
    services.rewardedWatched = rewarded == App::RewardedOutcome::Watched;
    services.rewardedAvailable = rewarded != App::RewardedOutcome::Unavailable;
    std::unique_ptr<engine::RunnerServicesBackend> backend;
    try {
        backend = std::make_unique<engine::RunnerServicesBackend>(services);
    } catch (const engine::Error& bad) {
        result.failure = bad.what();
        return 2;
    }
    backend->SetObserver([](std::string_view line) { engine::Log::Info("services: {}", line); });
    engine::OrvanePlume::UseBackend(std::move(backend));
    engine::AudioPlays::SetObserver([](const engine::AudioPlay& play) {
        engine::Log::Info("sound: '{}' on '{}' at volume {}, pitch {}", play.clipName, play.sourcePath,
                          engine::FloatToShortestText(play.volume), engine::FloatToShortestText(play.pitch));
    });
    struct Unhook {
        ~Unhook() { engine::AudioPlays::SetObserver({}); }
    } unhook;
    if (options.level) Save::LevelSaveData::SetLevel(*options.level);

    engine::Scenes::LoadImmediate(0);
    CameraLines cameras;
    App::Transcript transcript;
    App::PlayScript::Settings scriptSettings;
    scriptSettings.input = options.replayFile.empty() ? App::RunInput::Driver : App::RunInput::File;
    scriptSettings.runs = options.runs;
    scriptSettings.runLimit = options.runLimit;
    scriptSettings.feverAt = options.feverAt;
    scriptSettings.replay = replay;
    scriptSettings.record = !options.recordFile.empty();
    App::PlayScript script(transcript, scriptSettings);
    script.Driver().SetSide(options.side.value_or(App::Side::Angel));
    script.Driver().SetSteer(options.steer.value_or(App::Steer::Own));
    script.Screen = [] {
        return App::DriverScreen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()), DragDensity()};
    };

    bool open = false;
    int chests = 0;
    const engine::EventToken chestToken = FinishController::chestOpened.Add([&](bool) {
        if (open) ++chests;
    });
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
            RunFacts& run = result.runs.back();
            run.outcome = state;
            run.ending = transcript.Ending();
            run.reportDelay = LatestReportDelay(capture.Entries());
            run.storedAfter = Save::LevelSaveData::GetLevel();
            run.isFallFail = PlayerController::isFallFail;
            run.chestsOpened = chests;
        }
    };

    auto frameLength = [&] {
        return options.frameLength.value_or(1.0 / std::max(1, engine::Time::TargetFrameRate()));
    };
    const double allowance = kScriptAllowance + options.runs * (options.runLimit + kScriptAllowance);
    const double cap = std::ceil(allowance / frameLength());
    int64_t ran = 0;
    int exitCode = 0;
    while (!script.Done()) {
        if (static_cast<double>(ran) >= cap) {
            result.failure = fmt::format("the game did not reach {} within {} frames", script.Waiting(), ran);
            engine::Log::Error("play: gave up after {} frames waiting for {}", ran, script.Waiting());
            exitCode = 1;
            break;
        }
        engine.Step(frameLength());
        cameras.Report();
        transcript.Attach();
        watch();
        ++ran;
        script.AfterFrame();
    }
    App::Transcript::ReportStored();
    const float gameTime = engine::Time::GameTime();
    if (exitCode == 0 && script.Failed()) {
        result.failure = script.Failure();
        exitCode = 1;
    }
    if (exitCode == 0 && !options.recordFile.empty()) {
        App::RunFile file;
        file.level = script.LevelAtFirstStart();
        file.seed = seed;
        file.rewarded = rewarded;
        file.cohort = options.cohort;
        file.frameLength = options.frameLength;
        file.screenWidth = screenWidth;
        file.screenHeight = screenHeight;
        file.density = dpi;
        file.input = script.Recorded();
        file.Save(options.recordFile);
    }
    engine.Shutdown();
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
    for (const engine::LogEntry& entry : log)
        if (entry.level != engine::LogLevel::Info || std::string_view(entry.message).starts_with(prefix))
            lines += engine::Log::Line(entry) + "\n";
    if (!failure.empty()) lines += "failure: " + failure + "\n";
    return lines;
}

PlayResult Play(const std::vector<std::string>& arguments) {
    PlayResult result;
    App::ParsedArguments parsed = App::ParsePlayArguments(arguments, testing::TempDir(), ASSETS_DIR);
    if (!parsed.options) {
        result.exitCode = 2;
        result.failure = parsed.error;
        return result;
    }
    std::string ran;
    {
        engine::LogCapture capture;
        try {
            result.exitCode = Host(std::move(*parsed.options), result, capture);
        } catch (const std::exception& failure) {
            result.exitCode = 1;
            result.failure = failure.what();
        }
        result.log = capture.Entries();
        ran = std::move(result.transcript);
    }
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
    while (next < compiled.size() && std::getline(lines, line))
        if (std::regex_search(line, compiled[next])) ++next;
    if (next == patterns.size()) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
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
    return "?";
}

} // namespace ScenarioTests
