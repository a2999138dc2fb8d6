#include "app/PlayScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <fmt/format.h>

namespace App {
namespace {

std::string Now() { return fmt::format("{:.2f} s", engine::Time::GameTimeAsDouble()); }

// The events of `from` into `into`, `shift` frames later.
void Append(engine::InputTimeline& into, const engine::InputTimeline& from, int shift) {
    for (const engine::InputEvent& event : from.Events()) {
        const int frame = event.frame + shift;
        switch (event.kind) {
        case engine::InputEventKind::TouchDown: into.TouchDown(frame, event.finger, event.position); break;
        case engine::InputEventKind::TouchMove: into.TouchMove(frame, event.finger, event.position); break;
        case engine::InputEventKind::TouchUp:
            if (event.hasPosition) into.TouchUp(frame, event.finger, event.position);
            else into.TouchUp(frame, event.finger);
            break;
        case engine::InputEventKind::TouchCancel: into.TouchCancel(frame, event.finger); break;
        case engine::InputEventKind::KeyDown: into.KeyDown(frame, event.key); break;
        case engine::InputEventKind::KeyUp: into.KeyUp(frame, event.key); break;
        case engine::InputEventKind::MouseDown: into.MouseDown(frame, event.button, event.position); break;
        case engine::InputEventKind::MouseUp:
            if (event.hasPosition) into.MouseUp(frame, event.button, event.position);
            else into.MouseUp(frame, event.button);
            break;
        case engine::InputEventKind::MouseMove: into.MouseMove(frame, event.position); break;
        }
    }
}

} // namespace

PlayScript::PlayScript(Transcript& transcript, Settings settings)
    : transcript_(transcript), settings_(std::move(settings)) {}

void PlayScript::StartRun(double now) {
    if (BeforeRun) BeforeRun(run_, driver_);
    ++run_;
    reader_.Reset();
    feverPressed_ = false;
    if (frame_ < 0) {
        frame_ = 0;
        firstLevel_ = Save::LevelSaveData::GetLevel();
    }
    engine::Log::Info("play: start requested at {}", Now());
    // What the menu's start button does.
    transcript_.Manager()->StartGameplay();
    startedAt_ = now;
    phase_ = Phase::Run;
    since_ = now;
    if (settings_.input == RunInput::File) engine::Input::Play(settings_.replay);
}

void PlayScript::FeedInput(double now) {
    if (settings_.input != RunInput::Driver) return;
    engine::InputTimeline next;
    if (feverHeld_) {
        next.KeyUp(0, engine::KeyCode::Keypad5);
        feverHeld_ = false;
    }
    if (phase_ == Phase::Run && settings_.feverAt && !feverPressed_ && now >= startedAt_ + *settings_.feverAt) {
        next.KeyDown(0, engine::KeyCode::Keypad5);
        feverPressed_ = feverHeld_ = true;
    }
    SteeringView view;
    LevelController* levels = transcript_.Levels();
    LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    const GameManager* manager = transcript_.Manager();
    const GameplayController* gameplay = manager != nullptr ? manager->gameplayController.Get() : nullptr;
    const bool running = phase_ == Phase::Run && gameplay != nullptr && gameplay->IsActive() && !gameplay->IsFinishReported();
    if (PlayerController* player = level != nullptr ? level->player.Get() : nullptr)
        view = reader_.Read(*player, running);
    const DriverScreen screen = Screen ? Screen() : DriverScreen{};
    Append(next, driver_.NextFrame(view, screen), 0);
    engine::Input::Play(next);
    if (settings_.record) Append(recorded_, next, frame_);
}

void PlayScript::AfterFrame() {
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) return;
    if (frame_ >= 0) ++frame_;
    const double now = engine::Time::GameTimeAsDouble();
    const GameState state = manager->CurrentGameState();
    auto levelReady = [&] {
        LevelController* levels = transcript_.Levels();
        return levels != nullptr && levels->activeLevel.Get() != nullptr;
    };

    switch (phase_) {
    case Phase::Boot:
        if (state == GameState::Menu && transcript_.LevelsBuilt() > 0 && levelReady()) {
            phase_ = Phase::Menu;
            since_ = now;
        }
        break;
    case Phase::Menu:
        if (now >= since_ + 1) StartRun(now);
        break;
    case Phase::Run:
        if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
            levelsBefore_ = transcript_.LevelsBuilt();
            phase_ = Phase::Finish;
        } else if (now > startedAt_ + settings_.runLimit) {
            failure_ = fmt::format("run {} did not reach FinishSuccess or FinishFail within {} s of its start request",
                                   run_, settings_.runLimit);
            engine::Log::Error("play: {} (at {})", failure_, Now());
            phase_ = Phase::Done;
            return;
        }
        break;
    case Phase::Finish:
        // What the finish panels' buttons do, one frame after the panel came up; the win panel
        // waits for a finish interstitial to close first.
        if (state == GameState::FinishSuccess && !manager->IsInterstitialStarted()) {
            engine::Log::Info("play: continue from the win panel at {}", Now());
            manager->FullyFinishGameplay();
            phase_ = Phase::BackToMenu;
        } else if (state == GameState::FinishFail) {
            engine::Log::Info("play: retry from the fail panel at {}", Now());
            manager->RetryGameplay();
            phase_ = Phase::BackToMenu;
        }
        break;
    case Phase::BackToMenu:
        if (state == GameState::Menu && transcript_.LevelsBuilt() > levelsBefore_ && levelReady()) {
            phase_ = run_ < settings_.runs ? Phase::Menu : Phase::Linger;
            since_ = now;
        }
        break;
    case Phase::Linger:
        if (now >= since_ + 1) phase_ = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
    if (frame_ >= 0 && phase_ != Phase::Done) FeedInput(now);
}

std::string PlayScript::Waiting() const {
    switch (phase_) {
    case Phase::Boot:
        return "the menu with the first level built";
    case Phase::Menu:
        return "one second in the menu";
    case Phase::Run:
        return "the end of the run";
    case Phase::Finish:
        return "a finish panel";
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
