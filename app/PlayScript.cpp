/*
 * Moves a play session through its phases, with one look after each frame. AfterFrame drives it:
 * it picks the phase from the game state, the count of built levels and the panel driver's
 * answers, then FeedInput adds the run's input, and the queue submits last. In the menu run_ is
 * the index of the coming entry; once StartRun has raised it, it is the number of the current run,
 * counted from 1. A run limit, and a watchdog for the phases that wait on panels, end the script
 * with a failure text.
 */
#include "app/PlayScript.h"

#include "app/TranscriptText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Reachability.h"
#include "engine/text/NumberText.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <fmt/format.h>

namespace App {

PlayScript::PlayScript(Transcript& transcript, Settings settings)
    : transcript_(transcript), settings_(std::move(settings)),
      panels_(transcript_, queue_, PanelDriver::Settings{settings_.think, 2}) {
    driver_.SetSide(settings_.side);
    driver_.SetSteer(settings_.steer);
}

void PlayScript::EnterMenu(double now) {
    phase_ = Phase::Menu;
    since_ = now;
    const PlanEntry& entry = settings_.plan.Entry(run_);
    if (BeforeEntry) BeforeEntry(run_, entry);
    panels_.BeginMenu(entry);
    // Happens once, at the first menu whose stored level has reached the number: for level 5, a
    // session that starts at level 7 goes offline in its first menu.
    if (settings_.offlineAtLevel && !offlineAtLevelDone_ && Save::LevelSaveData::GetLevel() >= settings_.offlineAtLevel->level) {
        offlineAtLevelDone_ = true;
        Offline(settings_.offlineAtLevel->seconds, fmt::format("from the menu of level {}", Save::LevelSaveData::GetLevel()));
    }
}

// The end is set in unscaled time, so a changed time scale does not stretch the outage. There is
// one end time, and a second outage replaces it: 30 s begun at 10 and 5 s begun at 20 end at 25.
void PlayScript::Offline(double seconds, const std::string& why) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    onlineAt_ = engine::Time::UnscaledTimeAsDouble() + seconds;
    engine::Log::Info("offline: device offline for {} s ({}) at {}", engine::FloatToShortestText(static_cast<float>(seconds)),
                      why, Now());
}

void PlayScript::PollOffline() {
    if (!onlineAt_ || engine::Time::UnscaledTimeAsDouble() < *onlineAt_) return;
    onlineAt_.reset();
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Log::Info("offline: device online again at {}", Now());
}

void PlayScript::StartRun(double now) {
    // Read before run_ is raised. Side and steering are set anew for each run, so what the
    // previous entry or BeforeRun chose does not carry over. BeforeRun comes after the entry and
    // can override it.
    const PlanEntry& entry = settings_.plan.Entry(run_);
    driver_.SetSide(entry.side.value_or(settings_.side));
    driver_.SetSteer(!entry.run ? settings_.steer : *entry.run == RunWish::Win ? Steer::Own : Steer::Other);
    if (BeforeRun) BeforeRun(run_, driver_);
    ++run_;
    reader_.Reset();
    feverPressed_ = false;
    if (firstLevel_ == 0) firstLevel_ = Save::LevelSaveData::GetLevel();
    startedAt_ = now;
    phase_ = Phase::Run;
    since_ = now;
    runInput_ = false;
    levelsAtStart_ = transcript_.LevelsBuilt();
}

void PlayScript::FeedInput(double now) {
    // The run's own input begins once the start tap is over, so its first touch never meets the
    // tap's release; the recording and a replayed run file count their frames from there.
    if (phase_ == Phase::Run && !runInput_ && !queue_.TapUnderWay()) {
        runInput_ = true;
        // Set at the first run only, so recorded frames count on across later runs. A run file is
        // queued again for each run.
        if (frame_ < 0) frame_ = 0;
        if (settings_.input == RunInput::File) queue_.Add(settings_.replay);
    }
    if (settings_.input != RunInput::Driver || frame_ < 0 || queue_.TapUnderWay()) return;
    engine::InputTimeline next;
    // The key goes up on a later pass than the one that pressed it, and outside the phase test, so
    // a press just before the finish is still released in the finish phase.
    if (feverHeld_) {
        next.KeyUp(0, engine::KeyCode::Keypad5);
        feverHeld_ = false;
    }
    if (phase_ == Phase::Run && settings_.feverAt && !feverPressed_ && now >= startedAt_ + *settings_.feverAt) {
        next.KeyDown(0, engine::KeyCode::Keypad5);
        feverPressed_ = feverHeld_ = true;
    }
    // Without a level or player the view stays empty, and outside a run `running` is false; the
    // driver is still asked for its next frame.
    SteeringView view;
    LevelController* levels = transcript_.Levels();
    LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    const GameManager* manager = transcript_.Manager();
    const GameplayController* gameplay = manager != nullptr ? manager->gameplayController.Get() : nullptr;
    const bool running = phase_ == Phase::Run && gameplay != nullptr && gameplay->IsActive() && !gameplay->IsFinishReported();
    if (PlayerController* player = level != nullptr ? level->player.Get() : nullptr)
        view = reader_.Read(*player, running);
    const DriverScreen screen = Screen ? Screen() : DriverScreen{};
    AppendEvents(next, driver_.NextFrame(view, screen), 0);
    queue_.Add(next);
    if (settings_.record) AppendEvents(recorded_, next, frame_);
}

void PlayScript::AfterFrame() {
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) {
        queue_.Submit();
        return;
    }
    if (frame_ >= 0) ++frame_;
    const double now = engine::Time::GameTimeAsDouble();
    const GameState state = manager->CurrentGameState();
    auto levelReady = [&] {
        LevelController* levels = transcript_.Levels();
        return levels != nullptr && levels->activeLevel.Get() != nullptr;
    };
    PollOffline();
    const Phase before = phase_;

    switch (phase_) {
    case Phase::Boot:
        if (state == GameState::Menu && transcript_.LevelsBuilt() > 0 && levelReady()) EnterMenu(now);
        break;
    case Phase::Menu:
        if (panels_.PlayMenu()) StartRun(now);
        break;
    case Phase::Run:
        if (settings_.offlineInRun && !offlineInRunDone_ && run_ == settings_.offlineInRun->run &&
            now >= startedAt_ + settings_.offlineInRun->at) {
            offlineInRunDone_ = true;
            Offline(settings_.offlineInRun->seconds, fmt::format("{} s into run {}", engine::FloatToShortestText(
                                                                                         static_cast<float>(settings_.offlineInRun->at)),
                                                                  run_));
        }
        if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
            levelsBefore_ = transcript_.LevelsBuilt();
            phase_ = Phase::Finish;
            const PlanEntry& entry = settings_.plan.Entry(run_ - 1);
            const bool won = state == GameState::FinishSuccess;
            if (entry.run && (*entry.run == RunWish::Win) != won)
                engine::Log::Info("play: run {} was planned to be {} and was {} at {}", run_,
                                  *entry.run == RunWish::Win ? "won" : "lost", won ? "won" : "lost", Now());
            panels_.BeginFinish(entry);
        } else if (state == GameState::Menu && transcript_.LevelsBuilt() > levelsAtStart_) {
            // Ended without its panels (a debug NextLevel): the run still counts.
            engine::Log::Info("play: run {} ended without its finish panels at {}", run_, Now());
            // The next level already exists here, so the count from the start is used: with 3 at
            // the start and 4 now, BackToMenu sees 4 > 3, where storing 4 would make it wait for a
            // fifth.
            levelsBefore_ = levelsAtStart_;
            phase_ = Phase::BackToMenu;
        } else if (now > startedAt_ + settings_.runLimit) {
            failure_ = fmt::format("run {} did not reach FinishSuccess or FinishFail within {} s of its start request",
                                   run_, settings_.runLimit);
            engine::Log::Error("play: {} (at {})", failure_, Now());
            phase_ = Phase::Done;
            return;
        }
        break;
    case Phase::Finish:
        if (panels_.PlayFinish()) phase_ = Phase::BackToMenu;
        // A finish completed on this frame is checked for the menu at once; while the panels are
        // still playing, the phase test below holds it back.
        [[fallthrough]];
    case Phase::BackToMenu:
        // A map or popup that opened on the way back belongs to the entry that just ended.
        if (phase_ == Phase::BackToMenu && state == GameState::Menu && transcript_.LevelsBuilt() > levelsBefore_ &&
            levelReady() && panels_.PlayOverlays()) {
            // run_ counts started runs, so with runs = 2 the script lingers after the second. The
            // test comes after a run, so one run is played even when runs is 0.
            if (run_ < settings_.runs) EnterMenu(now);
            else {
                phase_ = Phase::Linger;
                since_ = now;
            }
        }
        break;
    case Phase::Linger:
        if (now >= since_ + 1) phase_ = Phase::Done;
        break;
    case Phase::Done:
        break;
    }

    // The watchdog: frames spent waiting on the panels without anything moving on.
    const bool waiting = phase_ == Phase::Menu || phase_ == Phase::Finish || phase_ == Phase::BackToMenu;
    // TakeProgress stands first so that the short circuit cannot skip it. Progress restarts the
    // count; with frames of 1/60 s and a watchdog of 300 s it gives up after about 18000 still
    // frames. Boot is not counted, and a run has its own limit.
    if (panels_.TakeProgress() || phase_ != before || !waiting) waited_ = 0;
    else if (static_cast<double>(++waited_) * settings_.frameLength >= settings_.watchdog) {
        // Waiting is asked before the phase becomes Done, after which it would answer "nothing".
        failure_ = fmt::format("gave up after {} frames waiting for {}", waited_, Waiting());
        engine::Log::Error("play: {}", failure_);
        phase_ = Phase::Done;
    }
    if (phase_ != Phase::Done) FeedInput(now);
    queue_.Submit();
}

std::string PlayScript::Waiting() const {
    switch (phase_) {
    case Phase::Boot:
        return "the menu with the first level built";
    case Phase::Menu:
        return panels_.Waiting();
    case Phase::Run:
        return "the end of the run";
    case Phase::Finish:
        return panels_.Waiting();
    case Phase::BackToMenu:
        return "the menu with the next level built";
    case Phase::Linger:
        return "one second in the menu";
    case Phase::Done:
        return "nothing";
    }
    return "nothing";
}

} // namespace App
