#pragma once

#include "app/InputQueue.h"
#include "app/PanelDriver.h"
#include "app/PlayPlan.h"
#include "app/RunOptions.h"
#include "app/SteeringDriver.h"
#include "app/Transcript.h"
#include "engine/input/InputTimeline.h"

#include <functional>
#include <optional>
#include <string>

namespace App {

// Where a run's input comes from.
enum class RunInput {
    Driver, // the steering driver, frame by frame
    File,   // a run file's timeline, played at the start request
    None,   // nothing (the host's --input timeline, played from the first frame, is the input)
};

// Plays levels the way a player would, the runs of a plan in order: waits for the menu with the
// level built, leaves the menu's actions and the start tap to the panel driver, the run to the
// steering driver (or a run file) until it reaches FinishSuccess or FinishFail, the finish
// panels to the panel driver again, and waits for the menu with the next level built; after
// the last run, one more second. Both drivers write their input through one queue. Driven
// between frames, never inside one.
class PlayScript {
public:
    struct Settings {
        RunInput input = RunInput::Driver;
        int runs = 1;
        // Game seconds a run may take from its start request to its finish state.
        double runLimit = 180;
        // The keypad 5 key (the fever start) this long after each start request.
        std::optional<double> feverAt;
        // The run file's timeline (RunInput::File).
        engine::InputTimeline replay;
        // Record every event handed to the engine from the start request on.
        bool record = false;
        // The runs' plan; its defaults after the last entry.
        PlayPlan plan;
        // The side and policy of a run whose entry says nothing (--side, --steer).
        Side side = Side::Angel;
        Steer steer = Steer::Own;
        double think = 0.6;
        // The nominal frame length: the watchdog counts frames of it.
        double frameLength = 1.0 / 60;
        // Unscaled seconds the driver may wait for a panel, a state or a tappable button.
        double watchdog = 300;
        std::optional<OfflineAtLevel> offlineAtLevel;
        std::optional<OfflineInRun> offlineInRun;
    };

    PlayScript(Transcript& transcript, Settings settings);

    // The driver's side and policy for the next run; `BeforeRun` may change them for each run
    // (the run's index from 0), for example to ask one run for a win and the next for a loss.
    SteeringDriver& Driver() { return driver_; }
    std::function<void(int run, SteeringDriver& driver)> BeforeRun;
    // Called at the start of each plan entry (its menu), with the entry; the host sets the
    // rewarded outcomes it asks for.
    std::function<void(int run, const PlanEntry& entry)> BeforeEntry;
    InputQueue& Queue() { return queue_; }
    // The screen the driver drags on; read again at every frame of a run.
    std::function<DriverScreen()> Screen;

    // One look at the game after a frame: acts when the moment has come.
    void AfterFrame();
    bool Done() const { return phase_ == Phase::Done; }
    // In the menu with the level built, waiting to tap start.
    bool InMenu() const { return phase_ == Phase::Menu; }
    // From the start request until the run reached FinishSuccess or FinishFail.
    bool InRun() const { return phase_ == Phase::Run; }
    // A run went past the run limit; the message says which.
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // What the script is waiting for, for the message when the frame cap is reached.
    std::string Waiting() const;

    // The input handed to the engine since the first start request, frames counted from it.
    const engine::InputTimeline& Recorded() const { return recorded_; }
    // The stored level number at the first start request.
    int32_t LevelAtFirstStart() const { return firstLevel_; }

private:
    enum class Phase { Boot, Menu, Run, Finish, BackToMenu, Linger, Done };

    void StartRun(double now);
    // The next frame's input: the driver's touches and the fever key, then the queue's hand-over.
    void FeedInput(double now);
    void EnterMenu(double now);
    // Reachability for the offline options.
    void PollOffline();
    void Offline(double seconds, const std::string& why);

    Transcript& transcript_;
    Settings settings_;
    InputQueue queue_;
    PanelDriver panels_;
    SteeringDriver driver_;
    SteeringReader reader_;
    Phase phase_ = Phase::Boot;
    double since_ = 0;     // game time the current phase's wait started
    double startedAt_ = 0; // game time of the run's start request
    int levelsBefore_ = 0; // levels built when the run ended
    int levelsAtStart_ = 0; // levels built when the run started
    int run_ = 0;          // runs started
    int frame_ = -1;       // frames since the first start request; -1 before it
    bool feverPressed_ = false, feverHeld_ = false;
    std::string failure_;
    engine::InputTimeline recorded_;
    int32_t firstLevel_ = 0;
    bool runInput_ = false;     // the run's own input (steering, run file) has begun
    int64_t waited_ = 0;        // frames the panel driver has waited without progress
    bool offlineAtLevelDone_ = false, offlineInRunDone_ = false;
    std::optional<double> onlineAt_; // unscaled time the device is back online
};

} // namespace App
