// play: runs the game headless and prints its log, one line per entry, with what the player
// would have seen and heard: state changes, the levels built, services reports, sounds and
// camera switches, and at exit the stored level and wallet.
//
//   play [--run-seconds S] [--outcome won|lost] [--reset] [--frames N] [--frame-length S] [--seed N]
//        [--data-dir DIR] [--assets DIR] [--utc-offset MINUTES] [--input FILE] [--remote-config FILE]
//        [--online] [--platform NAME] [--language NAME] [--screen WxH] [--dpi N] [--development]
//        [--console-open FRAME] [--console-close FRAME]
//
// Without --frames it plays one level: menu, start, the run, its end, back to the menu with the
// next level. With --frames it runs exactly that many frames and does nothing by itself.
//
// Exit codes: 0 success; 2 bad arguments or unreadable files; 1 a content or run-time failure.

#include "app/PlayScript.h"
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

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Game time a scripted run may take beyond its own run seconds before it counts as a hang.
constexpr double kScriptAllowance = 120;

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Runs the game headless, one level or a number of frames, and prints its log."};
    std::optional<int64_t> frames;
    double runSeconds = 5;
    std::string outcomeName = "won";
    bool reset = false;
    std::optional<double> frameLength;
    int64_t seed = 1;
    std::string dataDir = DefaultDataDir().string();
    std::string assets = ASSETS_DIR;
    int utcOffset = 0;
    std::string inputFile, remoteConfig, platformName = "Android", language = "English", screen = "1080x1920";
    float dpi = 400;
    bool online = false, development = false;
    std::vector<int64_t> consoleOpen, consoleClose;
    cli.add_option("--run-seconds", runSeconds, "Seconds of game time the run lasts before it ends")
        ->capture_default_str();
    cli.add_option("--outcome", outcomeName, "How the run ends: won or lost")
        ->check(CLI::IsMember({"won", "lost"}))
        ->capture_default_str();
    cli.add_flag("--reset", reset, "Delete the preference database first: a fresh start");
    cli.add_option("--frames", frames, "Run exactly this many frames instead of playing a level");
    cli.add_option("--frame-length", frameLength,
                   "Seconds per frame (default: one over the target frame rate)");
    cli.add_option("--seed", seed, "Seed of the shared random generator")->capture_default_str();
    cli.add_option("--data-dir", dataDir, "Where the preference database lives (created when missing)")
        ->capture_default_str();
    cli.add_option("--assets", assets, "The content folder")->capture_default_str();
    cli.add_option("--utc-offset", utcOffset, "The device's offset from UTC, in minutes")
        ->check(CLI::Range(-14 * 60, 14 * 60))
        ->capture_default_str();
    cli.add_option("--input", inputFile, "A JSON input timeline played from the first frame");
    cli.add_option(
        "--remote-config", remoteConfig,
        "The services' remote configuration (JSON); default: remote_config.json in the content folder");
    cli.add_flag("--online", online, "Let HTTP requests reach the network (off: they fail as offline)");
    cli.add_option("--platform", platformName, "Android, IPhone or Desktop")->capture_default_str();
    cli.add_option("--language", language, "The system language")->capture_default_str();
    cli.add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--dpi", dpi, "Screen density; 0 when the device does not report it")
        ->capture_default_str();
    cli.add_flag("--development", development, "Run as a development build");
    cli.add_option("--console-open", consoleOpen, "Open the debug console at these frames");
    cli.add_option("--console-close", consoleClose, "Close the debug console at these frames");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(2, error.what());
    }

    if (frames && *frames < 0) return Fail(2, "--frames: must be zero or more");
    if (!(runSeconds >= 0) || !std::isfinite(runSeconds))
        return Fail(2, "--run-seconds: must be a finite number of seconds, 0 or more");
    const App::Outcome outcome = outcomeName == "won" ? App::Outcome::Won : App::Outcome::Lost;
    if (frameLength && !(*frameLength > 0 && std::isfinite(*frameLength)))
        return Fail(2, "--frame-length: must be a positive number of seconds");

    const std::optional<engine::Platform> platform = PlatformNamed(platformName);
    if (!platform) return Fail(2, "--platform: expected Android, IPhone or Desktop");
    const size_t x = screen.find('x');
    const std::optional<int32_t> screenWidth = engine::ParseInt32(screen.substr(0, x));
    const std::optional<int32_t> screenHeight =
        x == std::string::npos ? std::nullopt : engine::ParseInt32(std::string_view(screen).substr(x + 1));
    if (!screenWidth || !screenHeight || *screenWidth <= 0 || *screenHeight <= 0)
        return Fail(2, "--screen: expected WIDTHxHEIGHT in pixels, both above 0");
    if (!(dpi >= 0) || !std::isfinite(dpi)) return Fail(2, "--dpi: must be a finite number, 0 or more");

    std::error_code error;
    if (!fs::is_regular_file(fs::path(assets) / "scenes" / "build.json", error))
        return Fail(2, "no content at " + assets + " (scenes/build.json is missing)");
    fs::create_directories(dataDir, error);
    if (!fs::is_directory(dataDir, error)) return Fail(2, "cannot create the data directory " + dataDir);
    if (remoteConfig.empty()) remoteConfig = (fs::path(assets) / "remote_config.json").string();
    const fs::path preferences = fs::path(dataDir) / "preferences.db";
    // Named files that are missing are refused before --reset deletes anything; their content is
    // checked when they are read.
    for (const std::string* named : {&remoteConfig, &inputFile})
        if (!named->empty() && !fs::is_regular_file(*named, error)) return Fail(2, "cannot read " + *named);
    if (reset) DeletePreferences(preferences);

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
        settings.device.systemLanguage = language;
        settings.device.developmentBuild = development;
        settings.device.streamingAssets = fs::path(assets) / "streaming";
        settings.screen = {*screenWidth, *screenHeight, dpi};
        settings.seed = static_cast<uint64_t>(seed);
        settings.utcOffsetMinutes = utcOffset;
        engine::Engine engine(settings);

        // The files the command line names: unreadable or malformed ones are bad arguments.
        engine::InputTimeline timeline;
        std::unique_ptr<engine::RunnerServicesBackend> backend;
        try {
            if (!inputFile.empty()) timeline = engine::InputTimeline::Load(inputFile);
            engine::RunnerServicesSettings services;
            services.remoteConfiguration = remoteConfig;
            backend = std::make_unique<engine::RunnerServicesBackend>(services);
        } catch (const engine::Error& bad) {
            return Fail(2, bad.what());
        }
        backend->SetObserver([](std::string_view line) { engine::Log::Info("services: {}", line); });
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Http::SetEnabled(online);
        engine::AudioPlays::SetObserver([](const engine::AudioPlay& play) {
            engine::Log::Info("sound: '{}' on '{}' at volume {}, pitch {}", play.clipName, play.sourcePath,
                              engine::FloatToShortestText(play.volume),
                              engine::FloatToShortestText(play.pitch));
        });
        engine::Input::Play(timeline);

        engine::Scenes::LoadImmediate(0);
        CameraTranscript cameras;
        App::Transcript transcript;
        App::PlayScript script(transcript, runSeconds, outcome);
        auto step = [&](int64_t frame, double length) {
            // The host's console requests apply between frames, as a player's tap on it would.
            for (int64_t at : consoleOpen)
                if (at == frame + 1) engine::DebugConsole::Open();
            for (int64_t at : consoleClose)
                if (at == frame + 1) engine::DebugConsole::Close();
            engine.Step(length);
            cameras.Report();
            transcript.Attach();
        };
        auto frameLengthNow = [&] {
            return frameLength.value_or(1.0 / std::max(1, engine::Time::TargetFrameRate()));
        };

        int64_t ran = 0;
        if (frames) {
            const double length = frameLengthNow();
            for (; ran < *frames; ++ran)
                step(ran, length);
        } else {
            // The frame length follows the target frame rate the game sets; the cap counts frames
            // so that a paused game (time scale 0) cannot hang the run either.
            const double cap = std::ceil((runSeconds + kScriptAllowance) / frameLengthNow());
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
        engine.Shutdown();
        std::printf("Ran %lld frames; game time %s s\n", static_cast<long long>(ran),
                    engine::FloatToShortestText(gameTime).c_str());
    } catch (const std::exception& failure) {
        return Fail(1, failure.what());
    }
    return 0;
}
