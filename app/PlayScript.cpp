#include "app/PlayScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "game/flow/GameplayController.h"
#include "game/level/FinishController.h"
#include "game/level/Stage.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <cmath>
#include <fmt/format.h>

namespace App {
namespace {

std::string Now() {
    return fmt::format("{:.2f} s", engine::Time::GameTimeAsDouble());
}

// To the centimetre, so a placement off by float noise reads as the round number it is.
std::string Coordinate(float value) {
    return engine::FloatToShortestText(std::round(value * 100.0f) / 100.0f + 0.0f); // + 0: no "-0"
}

std::string Point(engine::Vector3 point) {
    return fmt::format("({}, {}, {})", Coordinate(point.x), Coordinate(point.y), Coordinate(point.z));
}

} // namespace

// --- the transcript ----------------------------------------------------------------------------

void Transcript::Attach() {
    // The game scene's objects appear at the end of the frame that activates it, before the
    // state machine's first frame, so nothing of its start is missed.
    if (manager_ == nullptr) {
        if (auto* found = engine::FindFirst<GameManager>()) {
            manager_ = engine::Ref<GameManager>(found);
            found->OnGameStateChanged.Add(*found,
                                          [this](GameState previous, GameState next) { OnStateChanged(previous, next); });
        }
    }
    if (levels_ == nullptr) {
        if (auto* found = engine::FindFirst<LevelController>()) {
            levels_ = engine::Ref<LevelController>(found);
            found->LevelLoad.Add(*found, [this](LevelManager* level) { OnLevelLoad(level); });
        }
    }
}

void Transcript::OnStateChanged(GameState previous, GameState next) {
    engine::Log::Info("state: {} -> {} at {}", engine::EnumName(previous), engine::EnumName(next), Now());
}

void Transcript::OnLevelLoad(LevelManager* level) {
    ++levelsBuilt_;
    if (level == nullptr) {
        engine::Log::Info("level: none built (level {})", levels_->levelCount);
        return;
    }
    const size_t stages = level->Owner().GetComponentsInChildren<Stage>(engine::Include::Inactive).size();
    FinishController* finish = level->FinishController();
    const std::string finishText =
        finish != nullptr ? "finish at " + Point(finish->Owner().Position()) : "no finish";
    engine::Log::Info("level: '{}' (level {}, id {}, {} stages, {})", level->Owner().Name(),
                      levels_->levelCount, level->levelID, stages, finishText);
}

void Transcript::ReportStored() {
    engine::Log::Info("stored: level {}, angel coins {}, demon coins {}", Save::LevelSaveData::GetLevel(),
                      Coin::GetAngelCoin(), Coin::GetDemonCoin());
}

// --- the script --------------------------------------------------------------------------------

void PlayScript::AfterFrame() {
    GameManager* manager = transcript_.Manager();
    if (manager == nullptr) return;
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
        if (now >= since_ + 1) {
            engine::Log::Info("play: start requested at {}", Now());
            // What the menu's start button does.
            manager->StartGameplay();
            phase_ = Phase::Run;
            since_ = now;
        }
        break;
    case Phase::Run:
        if (state != GameState::Gameplay) {
            // The start was refused (offline gate) or the run ended by itself.
            if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
                engine::Log::Info("play: the run ended by itself at {}", Now());
                levelsBefore_ = transcript_.LevelsBuilt();
                phase_ = Phase::Finish;
            }
        } else if (now >= since_ + runSeconds_) {
            const bool won = outcome_ == Outcome::Won;
            engine::Log::Info("play: run ended as {} at {}", won ? "won" : "lost", Now());
            levelsBefore_ = transcript_.LevelsBuilt();
            if (GameplayController* gameplay = manager->gameplayController.Get()) gameplay->FinishGameplay(won);
            phase_ = Phase::Finish;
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
            phase_ = Phase::Linger;
            since_ = now;
        }
        break;
    case Phase::Linger:
        if (now >= since_ + 1) phase_ = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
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
