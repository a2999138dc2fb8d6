#pragma once

#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"

#include <string>

namespace App {

// How the scripted run ends.
enum class Outcome { Won, Lost };

// Watches the game between frames and writes its transcript: every state change with the game
// time, every level built with its id, stage count and finish, and at exit the stored level and
// wallet. Both the scripted run and the plain frame count use it.
class Transcript {
public:
    // Subscribes to the game scene's state machine and level controller once they exist; call
    // after every frame.
    void Attach();

    GameManager* Manager() const { return manager_.Get(); }
    LevelController* Levels() const { return levels_.Get(); }
    // Levels built since the game scene came up.
    int LevelsBuilt() const { return levelsBuilt_; }

    // "stored: level N, angel coins A, demon coins D".
    static void ReportStored();

private:
    void OnStateChanged(GameState previous, GameState next);
    void OnLevelLoad(LevelManager* level);

    engine::Ref<GameManager> manager_;
    engine::Ref<LevelController> levels_;
    int levelsBuilt_ = 0;
};

// Plays one level the way a player would: waits for the menu with the level built, taps start a
// second later, stays in the run for the given game time, ends it won or lost, leaves the finish
// panel the way its button does, and waits for the menu with the next level built plus one
// second. Driven between frames, never inside one.
class PlayScript {
public:
    PlayScript(Transcript& transcript, double runSeconds, Outcome outcome)
        : transcript_(transcript), runSeconds_(runSeconds), outcome_(outcome) {}

    // One look at the game after a frame: acts when the moment has come.
    void AfterFrame();
    bool Done() const { return phase_ == Phase::Done; }
    // What the script is waiting for, for the message when the frame cap is reached.
    std::string Waiting() const;

private:
    enum class Phase { Boot, Menu, Run, Finish, BackToMenu, Linger, Done };

    Transcript& transcript_;
    double runSeconds_;
    Outcome outcome_;
    Phase phase_ = Phase::Boot;
    double since_ = 0;     // game time the current phase's wait started
    int levelsBefore_ = 0; // levels built when the run ended
};

} // namespace App
