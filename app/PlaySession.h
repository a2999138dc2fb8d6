#pragma once

#include "app/PlayScript.h"
#include "app/RunFile.h"
#include "app/RunOptions.h"
#include "app/Transcript.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace App {

// A --debug command the console refuses (unknown name, a value that does not parse): a bad
// argument, found when its frame comes.
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Camera switches since the last call, one log line each.
class CameraTranscript {
public:
    void Report();

private:
    std::map<const engine::CameraBrain*, size_t> seen_;
};

// A fresh start: the preference database and SQLite's journal files beside it.
void DeletePreferences(const std::filesystem::path& database);

// The platform of play's --platform name; nullopt for an unknown name.
std::optional<engine::Platform> PlatformNamed(const std::string& name);

// The game as play sets it up: the engine with its preferences in the data directory, the
// runner's services, the sound observer, the host's input timeline, the stored level, the first
// scene, the transcript and the play script. Whoever hosts it (play, the run benchmarks) steps
// it with Step and looks with Script().AfterFrame() between frames.
//
// Three steps, so that the host can tell its failures apart:
//   PlaySession session(options, replay);   // the engine (run-time failures)
//   session.UseServices();                  // the named files: engine::Error is a bad argument
//   session.Boot();                         // the first scene, the transcript and the script
class PlaySession {
public:
    // `options` with a run file's options already applied (RunFile::ApplyTo); `replay` its input.
    // Deletes the preferences first when options.reset is set.
    PlaySession(const PlayOptions& options, engine::InputTimeline replay);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Reads --input, the plan and the remote configuration and installs the runner's services;
    // engine::Error when a file is unreadable or malformed, or the cohort is unknown. Sets
    // --runs from the plan when the command line leaves it open.
    void UseServices();
    // Loads the first scene and sets up the transcript and the play script.
    void Boot();

    // One frame: the host's console requests and --debug commands due before it (BadCommand
    // when the console refuses one), the engine's step, then the camera switches and the
    // transcript. `frame` counts from 0.
    void Step(int64_t frame, double length);
    // Only the engine's step of Step, for a host that reports on its own schedule.
    void StepEngine(int64_t frame, double length);
    // The reporting half of Step.
    void Report();
    // The frame length: --frame-length, else one over the target frame rate the game sets.
    double FrameLength() const;
    // The run file of what was played since the first start request, with the options that
    // shaped it (--record).
    RunFile Recording() const;

    engine::Engine& Engine() { return *engine_; }
    PlayScript& Script() { return *script_; }
    App::Transcript& Transcript() { return *transcript_; }
    const PlayOptions& Options() const { return options_; }
    // The runner backend's rewarded outcomes for a plan entry.
    void UseRewardedOutcomes(const PlanEntry& entry);

private:
    void RunDebugCommands(int64_t frame);

    PlayOptions options_;
    PlayPlan plan_;
    engine::InputTimeline hostInput_;
    std::set<int64_t> debugOpened_; // frames at which a console the commands opened closes
    engine::InputTimeline replay_;
    int64_t seed_;
    int32_t screenWidth_, screenHeight_;
    float dpi_;
    RewardedOutcome rewarded_;
    std::unique_ptr<engine::Engine> engine_;
    CameraTranscript cameras_;
    std::unique_ptr<App::Transcript> transcript_;
    std::unique_ptr<PlayScript> script_;
};

// The density drags are measured in: the game's own once its input handler exists, else the
// screen's, else the handler's fallback.
float DragDensity();

} // namespace App
