// play: runs the game headless and prints its log, one line per entry, with what the player
// would have seen and heard: state changes, the levels built, the run's transcript, services
// reports, sounds and camera switches, and at exit the stored level and wallet.
//
//   play [--level N] [--side angel|devil] [--steer own|other|off] [--runs N] [--run-limit S]
//        [--rewarded watched|declined|unavailable] [--cohort NAME] [--fever-at S]
//        [--record FILE | --replay FILE] [--reset] [--frames N] [--frame-length S] [--seed N]
//        [--data-dir DIR] [--assets DIR] [--utc-offset MINUTES] [--input FILE] [--remote-config FILE]
//        [--online] [--platform NAME] [--language NAME] [--screen WxH] [--dpi N] [--development]
//        [--console-open FRAME] [--console-close FRAME] [--plan FILE|none] [--rewarded-for P=watched|declined]
//        [--offline-at-level N[:S]] [--offline-in-run N:T[:S]] [--think S] [--debug FRAME:COMMAND]
//
// Without --frames it plays the runs of a plan (default the tour, runner/tour.json) to their
// ends: the menu and its actions, the start tap, the run under the steering driver or a run
// file, the finish panels, back to the menu with the next level; every step outside the run
// is a tap on the panels. With --frames it runs exactly that many frames and does nothing by
// itself.
//
// Exit codes: 0 the level ended, won or lost; 2 bad arguments or unreadable files; 1 a content
// or run-time failure, or no ending within the run limit.

#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputTimeline.h"
#include "engine/text/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <iostream>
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

int Fail(int code, const std::string& message) {
    std::fflush(stdout);
    std::cerr << "play: " << message << "\n";
    return code;
}

// Game time the boot, and each return to the menu, may take before it counts as a hang.
constexpr double kScriptAllowance = 120;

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
    if (!App::PlatformNamed(options.platform)) return Fail(2, "--platform: expected Android, IPhone or Desktop");

    const std::string assets = options.assets;
    const std::string dataDir = options.dataDir;
    std::error_code error;
    if (options.remoteConfig.empty()) options.remoteConfig = (fs::path(assets) / "remote_config.json").string();
    if (!fs::is_regular_file(fs::path(assets) / "scenes" / "build.json", error))
        return Fail(2, "no content at " + assets + " (scenes/build.json is missing)");
    fs::create_directories(dataDir, error);
    if (!fs::is_directory(dataDir, error)) return Fail(2, "cannot create the data directory " + dataDir);
    // Named files that are missing are refused before --reset deletes anything; their content is
    // checked when they are read.
    for (const std::string* named : {&options.remoteConfig, &options.inputFile, &options.planFile})
        if (!named->empty() && !fs::is_regular_file(*named, error)) return Fail(2, "cannot read " + *named);
    if (!options.recordFile.empty()) {
        const bool existed = fs::exists(options.recordFile, error);
        const bool writable = static_cast<bool>(std::ofstream(options.recordFile, std::ios::binary | std::ios::app));
        if (!existed) fs::remove(options.recordFile, error);
        if (!writable) return Fail(2, "cannot write " + options.recordFile);
    }

    engine::Log::SetSink([](const engine::LogEntry& entry) {
        std::string line = engine::Log::Line(entry);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    });

    try {
        App::PlaySession session(options, replay);
        // The files the command line names: unreadable or malformed ones are bad arguments, as
        // is a cohort the configuration lacks.
        try {
            session.UseServices();
        } catch (const engine::Error& bad) {
            return Fail(2, bad.what());
        }
        session.Boot();
        App::PlayScript& script = session.Script();
        engine::Engine& engine = session.Engine();

        int64_t ran = 0;
        if (options.frames) {
            const double length = session.FrameLength();
            for (; ran < *options.frames; ++ran)
                session.Step(ran, length);
        } else {
            // The frame length follows the target frame rate the game sets; the cap counts frames
            // so that a paused game (time scale 0) cannot hang the run either.
            const double allowance =
                kScriptAllowance + session.Options().runs * (options.runLimit + kScriptAllowance);
            const double cap = std::ceil(allowance / session.FrameLength());
            while (!script.Done()) {
                if (static_cast<double>(ran) >= cap) {
                    engine::Log::Error("play: gave up after {} frames waiting for {}", ran, script.Waiting());
                    App::Transcript::ReportStored();
                    engine.Shutdown();
                    return Fail(
                        1, fmt::format("the game did not reach {} within {} frames", script.Waiting(), ran));
                }
                session.Step(ran, session.FrameLength());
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
            try {
                session.Recording().Save(options.recordFile);
            } catch (const engine::Error& bad) {
                engine.Shutdown();
                return Fail(2, bad.what());
            }
        }
        engine.Shutdown();
        std::printf("Ran %lld frames; game time %s s\n", static_cast<long long>(ran),
                    engine::FloatToShortestText(gameTime).c_str());
    } catch (const App::BadCommand& bad) {
        return Fail(2, bad.what());
    } catch (const std::exception& failure) {
        return Fail(1, failure.what());
    }
    return 0;
}
