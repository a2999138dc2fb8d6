/*
 * Sets up one launch of the game from the play options and steps it frame by frame. The order of
 * calls matters: the constructor builds the engine, UseServices loads the plan and the host's
 * input and installs the services backend, and Boot loads the scene and builds the script from
 * what those left in the members. After that each Step applies console requests and debug
 * commands, advances the engine, and reports. Recording gathers the contents of a run file once
 * the script exists.
 */
#include "app/PlaySession.h"

#include "app/TranscriptText.h"
#include "foundation/utilities/SaveDefinitionClassAttribute.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlays.h"
#include "engine/core/Device.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Http.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/RunnerServicesBackend.h"
#include "engine/text/NumberText.h"
#include "foundation/utilities/InputHandler.h"
#include "game/wallet/LevelSaveData.h"

#include <algorithm>
#include <fmt/format.h>
#include <cmath>

namespace App {

namespace fs = std::filesystem;

// Logs the camera switches that came since the last call. seen_ holds how many history entries of
// each brain are already logged: with 3 seen and 5 in the history, entries 3 and 4 are written and
// the next call starts at 5. This relies on the history growing only at its end.
void CameraTranscript::Report() {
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

// SQLite keeps its write-ahead log, shared memory and rollback journal beside the database under
// these suffixes; they belong to the same stored state and go with it. A file that does not exist
// is no error here.
void DeletePreferences(const fs::path& database) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(database.string() + suffix, ignored);
}

std::optional<engine::Platform> PlatformNamed(const std::string& name) {
    for (engine::Platform platform :
         {engine::Platform::Android, engine::Platform::IPhone, engine::Platform::Desktop})
        if (name == engine::Device::PlatformName(platform)) return platform;
    return std::nullopt;
}

// Takes the first usable density: the game's own, then the screen's, then the game's constant.
// Zero, negative and NaN values fail the > 0 test; isfinite is there for infinity, which passes
// it.
float DragDensity() {
    const float game = Pellarin::Utilities::InputHandler::ScreenDPI();
    if (game > 0 && std::isfinite(game)) return game;
    const float screen = engine::Screen::Dpi();
    if (screen > 0 && std::isfinite(screen)) return screen;
    return Pellarin::Utilities::InputHandler::kDefaultCustomDPI;
}

PlaySession::PlaySession(const PlayOptions& options, engine::InputTimeline replay)
    : options_(options), replay_(std::move(replay)), seed_(options.seed.value_or(1)),
      screenWidth_(options.screenWidth.value_or(1080)), screenHeight_(options.screenHeight.value_or(1920)),
      dpi_(options.dpi.value_or(400)), rewarded_(options.rewarded.value_or(RewardedOutcome::Watched)) {
    const std::optional<engine::Platform> platform = PlatformNamed(options_.platform);
    // Checked before anything is deleted, so a mistyped platform leaves the stored preferences as
    // they were.
    if (!platform) throw std::invalid_argument("--platform: expected Android, IPhone or Desktop");
    // A session is a launch: the save classes hold only what this launch loads.
    Pellarin::Utilities::SaveDefinitionClassAttribute::RestoreDefaults();
    const fs::path preferences = fs::path(options_.dataDir) / "preferences.db";
    if (options_.reset) {
        DeletePreferences(preferences);
        // The services' own state too, so the count of games played starts again.
        std::error_code ignored;
        fs::remove(fs::path(options_.dataDir) / "services_sdk_state.json", ignored);
    }

    engine::EngineSettings settings;
    settings.assets = options_.assets;
    settings.preferences = preferences;
    settings.device.dataDirectory = options_.dataDir;
    settings.device.platform = *platform;
    settings.device.systemLanguage = options_.language;
    settings.device.developmentBuild = options_.development;
    settings.device.streamingAssets = fs::path(options_.assets) / "streaming";
    settings.screen = {screenWidth_, screenHeight_, dpi_};
    settings.seed = static_cast<uint64_t>(seed_);
    settings.utcOffsetMinutes = options_.utcOffset;
    engine_ = std::make_unique<engine::Engine>(settings);
}

// Defined here, where the types owned through the smart pointers are complete, as deleting them
// requires.
PlaySession::~PlaySession() = default;

void PlaySession::UseServices() {
    engine::InputTimeline timeline;
    if (!options_.inputFile.empty()) timeline = engine::InputTimeline::Load(options_.inputFile);
    std::string remoteConfig = options_.remoteConfig;
    if (remoteConfig.empty()) remoteConfig = (fs::path(options_.assets) / "remote_config.json").string();
    engine::RunnerServicesSettings services;
    services.remoteConfiguration = remoteConfig;
    services.cohort = options_.cohort.value_or("");
    // Two flags spell out three outcomes: watched sets both, declined is available but not
    // watched, and unavailable sets neither.
    services.rewardedWatched = rewarded_ == RewardedOutcome::Watched;
    services.rewardedAvailable = rewarded_ != RewardedOutcome::Unavailable;
    services.rewardedWatchedFor = options_.rewardedFor;
    // The plan, and the number of runs it asks for when --runs does not say.
    plan_ = options_.planFile.empty() ? PlayPlan{} : PlayPlan::Load(options_.planFile);
    // Without --runs the plan decides: three entries give 3 runs, and an empty list still gives 1.
    // With no plan, or with a run file, a recording or a host timeline, it is a single run.
    if (!options_.runsGiven) {
        const bool single = options_.planFile.empty() || !options_.replayFile.empty() || !options_.recordFile.empty() ||
                            !options_.inputFile.empty();
        options_.runs = single ? 1 : std::max<int>(1, static_cast<int>(plan_.runs.size()));
    }
    auto backend = std::make_unique<engine::RunnerServicesBackend>(services);
    backend->SetObserver([](std::string_view line) { engine::Log::Info("services: {}", line); });
    engine::OrvanePlume::UseBackend(std::move(backend));
    engine::Http::SetEnabled(options_.online);
    engine::AudioPlays::SetObserver([](const engine::AudioPlay& play) {
        engine::Log::Info("sound: '{}' on '{}' at volume {}, pitch {}", play.clipName, play.sourcePath,
                          engine::FloatToShortestText(play.volume), engine::FloatToShortestText(play.pitch));
    });
    engine::Input::Play(timeline);
    hostInput_ = timeline;
}

void PlaySession::Boot() {
    // The game reads the stored level when it loads; its own rule then picks the level.
    if (options_.level) Save::LevelSaveData::SetLevel(*options_.level);
    engine::Scenes::LoadImmediate(0);
    transcript_ = std::make_unique<App::Transcript>();
    PlayScript::Settings scriptSettings;
    // A run file takes precedence over a host timeline, and the steering driver plays only when
    // neither is given.
    scriptSettings.input = !options_.replayFile.empty() ? RunInput::File
                           : !options_.inputFile.empty() ? RunInput::None
                                                         : RunInput::Driver;
    scriptSettings.runs = options_.runs;
    scriptSettings.runLimit = options_.runLimit;
    scriptSettings.feverAt = options_.feverAt;
    scriptSettings.replay = replay_;
    scriptSettings.record = !options_.recordFile.empty();
    scriptSettings.plan = plan_;
    scriptSettings.side = options_.side.value_or(Side::Angel);
    scriptSettings.steer = options_.steer.value_or(Steer::Own);
    scriptSettings.think = options_.think;
    // Asked after the scene has loaded, so a target frame rate set during loading is counted.
    scriptSettings.frameLength = FrameLength();
    scriptSettings.offlineAtLevel = options_.offlineAtLevel;
    scriptSettings.offlineInRun = options_.offlineInRun;
    script_ = std::make_unique<PlayScript>(*transcript_, scriptSettings);
    // The host's timeline goes on through the queue; its first frame is already with the engine.
    engine::InputTimeline rest;
    // Events of frame 0 are left out, as UseServices already passed them to the engine, and the
    // others move one frame earlier because the queue starts one frame later: an event at frame 12
    // is added at 11.
    for (const engine::InputEvent& event : hostInput_.Events())
        if (event.frame > 0) AppendEvent(rest, event, event.frame - 1);
    script_->Queue().Add(rest);
    script_->BeforeEntry = [this](int, const PlanEntry& entry) { UseRewardedOutcomes(entry); };
    script_->Screen = [] {
        return DriverScreen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
                            DragDensity()};
    };
}

// Runs at the start of each plan entry through BeforeEntry, so an entry without its own outcome
// returns to the session's. "declined" gives available, not watched and an empty placement map,
// which sets aside the per-placement choices of the options. With another kind of backend it does
// nothing.
void PlaySession::UseRewardedOutcomes(const PlanEntry& entry) {
    auto* backend = dynamic_cast<engine::RunnerServicesBackend*>(&engine::OrvanePlume::Backend());
    if (backend == nullptr) return;
    // An entry's own outcome holds for every placement while it lasts.
    const RewardedOutcome outcome = entry.ads.value_or(rewarded_);
    backend->SetRewardedOutcomes(outcome != RewardedOutcome::Unavailable, outcome == RewardedOutcome::Watched,
                                 entry.ads ? std::map<std::string, bool, std::less<>>{} : options_.rewardedFor);
}

// A command numbered 10 runs in the call with frame 9, just before that step. If it had to open
// the console, it stores 11, and the next call, with frame 10, closes the console before running
// its own commands. A console that was already visible is not stored and so is not closed here.
void PlaySession::RunDebugCommands(int64_t frame) {
    engine::DebugOptions& console = engine::DebugConsole::Options();
    // A console these commands opened closes one frame after it opened.
    if (debugOpened_.erase(frame + 1) > 0) engine::DebugConsole::Close();
    for (const DebugCommand& command : options_.debug) {
        if (command.frame != frame + 1) continue;
        if (!engine::DebugConsole::IsVisible()) {
            engine::DebugConsole::Open();
            debugOpened_.insert(command.frame + 1);
        }
        const std::string text = command.value ? command.name + "=" + *command.value : command.name;
        try {
            if (!command.value) {
                console.Invoke(command.name);
                engine::Log::Info("debug: {} invoked at {}", command.name, Now());
            } else {
                const std::string before = console.Read(command.name);
                console.Write(command.name, *command.value);
                engine::Log::Info("debug: {}: {} -> {} at {}", command.name, before, console.Read(command.name),
                                  Now());
            }
        } catch (const engine::ArgumentError& bad) {
            // Rewords the console's error to quote the option as given, such as --debug
            // 10:name=value. Earlier commands of the same frame have already taken effect.
            throw BadCommand(fmt::format("--debug {}:{}: {}", command.frame, text, bad.what()));
        }
    }
}

void PlaySession::StepEngine(int64_t frame, double length) {
    // The host's console requests apply between frames, as a player's tap on it would.
    for (int64_t at : options_.consoleOpen)
        if (at == frame + 1) engine::DebugConsole::Open();
    for (int64_t at : options_.consoleClose)
        if (at == frame + 1) engine::DebugConsole::Close();
    if (!options_.debug.empty()) RunDebugCommands(frame);
    engine_->Step(length);
}

// Needs Boot to have run, since that creates transcript_.
void PlaySession::Report() {
    cameras_.Report();
    transcript_->Attach();
}

void PlaySession::Step(int64_t frame, double length) {
    StepEngine(frame, length);
    Report();
}

double PlaySession::FrameLength() const {
    // The max keeps a target of 0 or below from dividing by zero or giving a negative length: 60
    // gives 1/60 s, 0 gives 1 s. A length given in the options comes first.
    return options_.frameLength.value_or(1.0 / std::max(1, engine::Time::TargetFrameRate()));
}

RunFile PlaySession::Recording() const {
    RunFile file;
    // The level stored at the first start request, since the current one may have moved on by now.
    // Seed, size and density have their defaults filled in, while the frame length stays unset
    // when the options gave none.
    file.level = script_->LevelAtFirstStart();
    file.seed = seed_;
    file.rewarded = rewarded_;
    file.cohort = options_.cohort;
    file.frameLength = options_.frameLength;
    file.screenWidth = screenWidth_;
    file.screenHeight = screenHeight_;
    file.density = dpi_;
    file.input = script_->Recorded();
    return file;
}

} // namespace App
