// play: runs the game headless and prints its log, one line per entry, with what the player
// would have seen and heard: state changes, the levels built, the run's transcript, services
// reports, sounds and camera switches, and at exit the stored level and wallet.
//
//   play [--level N] [--side angel|devil] [--steer own|other|off] [--runs N] [--run-limit S]
//        [--rewarded watched|declined|unavailable] [--cohort NAME] [--fever-at S]
//        [--record FILE | --replay FILE] [--reset] [--frames N] [--frame-length S] [--seed N]
//        [--data-dir DIR] [--assets DIR] [--utc-offset MINUTES] [--input FILE] [--remote-config FILE]
//        [--online] [--platform NAME] [--language NAME] [--screen WxH] [--dpi N] [--development]
//        [--console-open FRAME] [--console-close FRAME]
//
// Without --frames it plays one level (or --runs N) to its end: menu, start, the run under the
// steering driver or a run file, its end, back to the menu with the next level. With --frames
// it runs exactly that many frames and does nothing by itself.
//
// Exit codes: 0 the level ended, won or lost; 2 bad arguments or unreadable files; 1 a content
// or run-time failure, or no ending within the run limit.

#include "app/PlayScript.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlays.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Http.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/text/NumberText.h"
#include "foundation/utilities/InputHandler.h"
#include "game/wallet/LevelSaveData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return fs::path(xdg) / "angel-devil-runner";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return fs::path(home) / ".local" / "share" / "angel-devil-runner";
    return fs::current_path() / "data";
}

std::optional<engine::Platform> PlatformNamed(const std::string& name) {
    for (engine::Platform platform :
         {engine::Platform::Android, engine::Platform::IPhone, engine::Platform::Desktop})
        if (name == engine::Device::PlatformName(platform)) return platform;
    return std::nullopt;
}

// Camera switches since the last call, one log line each.
class CameraTranscript {
public:
    void Report() {
        for (engine::CameraBrain* brain : engine::FindAll<engine::CameraBrain>()) {
            size_t& seen = seen_[brain];
            const auto& history = brain->History();
            for (; seen < history.size(); ++seen) {
                const engine::CameraSwitch& change = history[seen];
                engine::Log::Info("camera: '{}' -> '{}' over {} s", change.fromName, change.toName,
                                  engine::FloatToShortestText(change.blendTime));
            }
        }
    }

private:
    std::map<const engine::CameraBrain*, size_t> seen_;
};

int Fail(int code, const std::string& message) {
    std::fflush(stdout);
    std::cerr << "play: " << message << "\n";
    return code;
}

// A fresh start: the preference database and SQLite's journal files beside it.
void DeletePreferences(const fs::path& database) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(database.string() + suffix, ignored);
}

// Game time the boot, and each return to the menu, may take before it counts as a hang.
constexpr double kScriptAllowance = 120;

// The density drags are measured in: the game's own once its input handler exists, else the
// screen's, else the handler's fallback.
float DragDensity() {
    const float game = Pellarin::Utilities::InputHandler::ScreenDPI();
    if (game > 0 && std::isfinite(game)) return game;
    const float screen = engine::Screen::Dpi();
    if (screen > 0 && std::isfinite(screen)) return screen;
    return Pellarin::Utilities::InputHandler::kDefaultCustomDPI;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    App::ParsedArguments parsed = App::ParsePlayArguments(arguments, DefaultDataDir().string(), ASSETS_DIR);
    if (!parsed.help.empty()) {
        std::fwrite(parsed.help.data(), 1, parsed.help.size(), stdout);
        return 0;
    }
    if (!parsed.options) return Fail(2, parsed.error);
    App::PlayOptions options = std::move(*parsed.options);

    // The run file first: its options fill what the command line leaves open.
    engine::InputTimeline replay;
    if (!options.replayFile.empty()) {
        try {
            const App::RunFile file = App::RunFile::Load(options.replayFile);
            file.ApplyTo(options);
            replay = file.input;
        } catch (const engine::Error& bad) {
            return Fail(2, bad.what());
        }
    }
    const int64_t seed = options.seed.value_or(1);
    const int32_t screenWidth = options.screenWidth.value_or(1080);
    const int32_t screenHeight = options.screenHeight.value_or(1920);
    const float dpi = options.dpi.value_or(400);
    const App::RewardedOutcome rewarded = options.rewarded.value_or(App::RewardedOutcome::Watched);
    const std::optional<engine::Platform> platform = PlatformNamed(options.platform);
    if (!platform) return Fail(2, "--platform: expected Android, IPhone or Desktop");

    const std::string& assets = options.assets;
    const std::string& dataDir = options.dataDir;
    std::string remoteConfig = options.remoteConfig;
    std::error_code error;
    if (!fs::is_regular_file(fs::path(assets) / "scenes" / "build.json", error))
        return Fail(2, "no content at " + assets + " (scenes/build.json is missing)");
    fs::create_directories(dataDir, error);
    if (!fs::is_directory(dataDir, error)) return Fail(2, "cannot create the data directory " + dataDir);
    if (remoteConfig.empty()) remoteConfig = (fs::path(assets) / "remote_config.json").string();
    const fs::path preferences = fs::path(dataDir) / "preferences.db";
    // Named files that are missing are refused before --reset deletes anything; their content is
    // checked when they are read.
    for (const std::string* named : {&remoteConfig, &options.inputFile})
        if (!named->empty() && !fs::is_regular_file(*named, error)) return Fail(2, "cannot read " + *named);
    if (!options.recordFile.empty()) {
        const bool existed = fs::exists(options.recordFile, error);
        const bool writable = static_cast<bool>(std::ofstream(options.recordFile, std::ios::binary | std::ios::app));
        if (!existed) fs::remove(options.recordFile, error);
        if (!writable) return Fail(2, "cannot write " + options.recordFile);
    }
    if (options.reset) DeletePreferences(preferences);

    engine::Log::SetSink([](const engine::LogEntry& entry) {
        std::string line = engine::Log::Line(entry);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    });

    try {
        engine::EngineSettings settings;
        settings.assets = assets;
        settings.preferences = preferences;
        settings.device.dataDirectory = dataDir;
        settings.device.platform = *platform;
        settings.device.systemLanguage = options.language;
        settings.device.developmentBuild = options.development;
        settings.device.streamingAssets = fs::path(assets) / "streaming";
        settings.screen = {screenWidth, screenHeight, dpi};
        settings.seed = static_cast<uint64_t>(seed);
        settings.utcOffsetMinutes = options.utcOffset;
        engine::Engine engine(settings);

        // The files the command line names: unreadable or malformed ones are bad arguments, as
        // is a cohort the configuration lacks.
        engine::InputTimeline timeline;
        std::unique_ptr<engine::RunnerServicesBackend> backend;
        try {
            if (!options.inputFile.empty()) timeline = engine::InputTimeline::Load(options.inputFile);
            engine::RunnerServicesSettings services;
            services.remoteConfiguration = remoteConfig;
            services.cohort = options.cohort.value_or("");
            services.rewardedWatched = rewarded == App::RewardedOutcome::Watched;
            services.rewardedAvailable = rewarded != App::RewardedOutcome::Unavailable;
            backend = std::make_unique<engine::RunnerServicesBackend>(services);
        } catch (const engine::Error& bad) {
            return Fail(2, bad.what());
        }
        backend->SetObserver([](std::string_view line) { engine::Log::Info("services: {}", line); });
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Http::SetEnabled(options.online);
        engine::AudioPlays::SetObserver([](const engine::AudioPlay& play) {
            engine::Log::Info("sound: '{}' on '{}' at volume {}, pitch {}", play.clipName, play.sourcePath,
                              engine::FloatToShortestText(play.volume),
                              engine::FloatToShortestText(play.pitch));
        });
        engine::Input::Play(timeline);
        // The game reads the stored level when it loads; its own rule then picks the level.
        if (options.level) Save::LevelSaveData::SetLevel(*options.level);

        engine::Scenes::LoadImmediate(0);
        CameraTranscript cameras;
        App::Transcript transcript;
        App::PlayScript::Settings scriptSettings;
        scriptSettings.input = !options.replayFile.empty() ? App::RunInput::File
                               : !options.inputFile.empty() ? App::RunInput::None
                                                            : App::RunInput::Driver;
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
        auto step = [&](int64_t frame, double length) {
            // The host's console requests apply between frames, as a player's tap on it would.
            for (int64_t at : options.consoleOpen)
                if (at == frame + 1) engine::DebugConsole::Open();
            for (int64_t at : options.consoleClose)
                if (at == frame + 1) engine::DebugConsole::Close();
            engine.Step(length);
            cameras.Report();
            transcript.Attach();
        };
        auto frameLengthNow = [&] {
            return options.frameLength.value_or(1.0 / std::max(1, engine::Time::TargetFrameRate()));
        };

        int64_t ran = 0;
        if (options.frames) {
            const double length = frameLengthNow();
            for (; ran < *options.frames; ++ran)
                step(ran, length);
        } else {
            // The frame length follows the target frame rate the game sets; the cap counts frames
            // so that a paused game (time scale 0) cannot hang the run either.
            const double allowance = kScriptAllowance + options.runs * (options.runLimit + kScriptAllowance);
            const double cap = std::ceil(allowance / frameLengthNow());
            while (!script.Done()) {
                if (static_cast<double>(ran) >= cap) {
                    engine::Log::Error("play: gave up after {} frames waiting for {}", ran, script.Waiting());
                    App::Transcript::ReportStored();
                    engine.Shutdown();
                    return Fail(
                        1, fmt::format("the game did not reach {} within {} frames", script.Waiting(), ran));
                }
                step(ran, frameLengthNow());
                ++ran;
                script.AfterFrame();
            }
        }
        App::Transcript::ReportStored();
        const float gameTime = engine::Time::GameTime();
        if (script.Failed()) {
            engine.Shutdown();
            return Fail(1, script.Failure());
        }
        if (!options.recordFile.empty()) {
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
            try {
                file.Save(options.recordFile);
            } catch (const engine::Error& bad) {
                engine.Shutdown();
                return Fail(2, bad.what());
            }
        }
        engine.Shutdown();
        std::printf("Ran %lld frames; game time %s s\n", static_cast<long long>(ran),
                    engine::FloatToShortestText(gameTime).c_str());
    } catch (const std::exception& failure) {
        return Fail(1, failure.what());
    }
    return 0;
}
