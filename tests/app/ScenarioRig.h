#pragma once

// Whole levels through the real scenes and content, in-process: the loading scene, the game
// scene, the level stored before the game loads, then the runner library's play script under
// the steering driver or a run file, exactly as `play` hosts it. What the player saw is kept as
// the transcript `play` would print; what the game decided is kept for each run.

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace App {
class PlaySession;
}

namespace ScenarioTests {

// One run, read from the game at the moment it reached its finish state.
struct RunFacts {
    int32_t level = 0;   // the stored level number the run played
    int32_t levelId = 0; // the level definition built for it
    GameState outcome = GameState::None; // FinishSuccess or FinishFail; None: never reached
    std::string ending;  // the transcript's decision, "won (glide)", "failed (hole fall)", ...
    std::optional<double> reportDelay; // seconds from the decision to the report
    int32_t storedBefore = 0, storedAfter = 0;
    bool isFallFail = false;
    int chestsOpened = 0;
};

struct PlayResult {
    // 0 the play ended at the menu; 1 a run past its limit, a hang or a failure; 2 refused.
    int exitCode = 0;
    std::string failure;
    // The lines `play` prints, "[frame] Level: message", and its closing "Ran N frames" line.
    std::string transcript;
    std::vector<engine::LogEntry> log;
    std::vector<RunFacts> runs;

    // Every line logged at warning level or above.
    std::vector<std::string> Noisy() const;
    // The transcript's lines that start with `prefix` after the "[frame] Level: " stamp, for
    // failure messages that show the story without every sound.
    std::string Lines(std::string_view prefix = "run: ") const;
};

// Plays with `play`'s command line (without the program name): --level, --side, --steer,
// --runs, --rewarded, --cohort, --fever-at, --record, --replay and the host options all mean
// what they mean there. Preferences start empty, as with --reset, and stay in memory.
PlayResult Play(const std::vector<std::string>& arguments);
// The same, with `observer` called after each frame's step, for tests that look at the game's
// objects while it plays.
using FrameObserver = std::function<void(App::PlaySession&)>;
PlayResult Play(const std::vector<std::string>& arguments, const FrameObserver& observer);

// Each pattern (an ECMAScript regex) matches a later line of the transcript than the one
// before it.
testing::AssertionResult LinesInOrder(const std::string& transcript, const std::vector<std::string>& patterns);

std::string_view StateName(GameState state);

} // namespace ScenarioTests
