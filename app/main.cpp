// play: runs the game headless and prints its log, one line per entry.
//
//   play [--frames N] [--frame-length S] [--seed N] [--data-dir DIR] [--assets DIR] [--utc-offset MINUTES]
//
// Exit codes: 0 success; 2 bad arguments or unreadable files; 1 a content or run-time failure.

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Runs the game headless for a number of frames and prints its log."};
    int64_t frames = 600;
    std::optional<double> frameLength;
    int64_t seed = 1;
    std::string dataDir = DefaultDataDir().string();
    std::string assets = ASSETS_DIR;
    int utcOffset = 0;
    cli.add_option("--frames", frames, "Frames to run")->capture_default_str();
    cli.add_option("--frame-length", frameLength, "Seconds per frame (default: one over the target frame rate)");
    cli.add_option("--seed", seed, "Seed of the shared random generator")->capture_default_str();
    cli.add_option("--data-dir", dataDir, "Where the preference database lives (created when missing)")
        ->capture_default_str();
    cli.add_option("--assets", assets, "The content folder")->capture_default_str();
    cli.add_option("--utc-offset", utcOffset, "The device's offset from UTC, in minutes")
        ->check(CLI::Range(-14 * 60, 14 * 60))
        ->capture_default_str();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        return Fail(2, error.what());
    }

    if (frames < 0) return Fail(2, "--frames: must be zero or more");
    if (frameLength && !(*frameLength > 0 && std::isfinite(*frameLength)))
        return Fail(2, "--frame-length: must be a positive number of seconds");

    std::error_code error;
    if (!fs::is_regular_file(fs::path(assets) / "scenes" / "build.json", error))
        return Fail(2, "no content at " + assets + " (scenes/build.json is missing)");
    fs::create_directories(dataDir, error);
    if (!fs::is_directory(dataDir, error)) return Fail(2, "cannot create the data directory " + dataDir);

    engine::Log::SetSink([](const engine::LogEntry& entry) {
        std::string line = engine::Log::Line(entry);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    });

    try {
        engine::EngineSettings settings;
        settings.assets = assets;
        settings.preferences = fs::path(dataDir) / "preferences.db";
        settings.seed = static_cast<uint64_t>(seed);
        settings.utcOffsetMinutes = utcOffset;
        engine::Engine engine(settings);
        engine::Scenes::LoadImmediate(0);

        const double length = frameLength.value_or(1.0 / std::max(1, engine::Time::TargetFrameRate()));
        for (int64_t frame = 0; frame < frames; ++frame) engine.Step(length);
        const float gameTime = engine::Time::GameTime();
        engine.Shutdown();
        std::printf("Ran %lld frames; game time %s s\n", static_cast<long long>(frames),
                    engine::FloatToShortestText(gameTime).c_str());
    } catch (const std::exception& failure) {
        return Fail(1, failure.what());
    }
    return 0;
}
