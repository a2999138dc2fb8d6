#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Spline;
}
class PlayerController;
class PlayerOutfitController;
namespace Game {
class BonusController;
}

// Moves the root along the bonus level's splines during a bonus flight. The player controller
// hands the walk over before the flight (BonusStart) and takes it back at the end (ReturnBonus).
class PlayerBonusController : public engine::Component {
public:
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> playerOutfitController;
    // Factor on the flight speed.
    float speedMultiplier = 1;
    engine::Ref<engine::Object> angelTrail;
    engine::Ref<engine::Object> demonTrail;

    static inline engine::Event<> OnBonusStarted;
    static inline engine::Event<> OnBonusFinished;

    static constexpr float QuitDelay = 0.3f;
    // How far ahead the root looks at the start of the flight, in percent of the first spline.
    static constexpr double LookAhead = 0.005;
    static const int Fly;
    static const int Walk;
    static const int Bonus;

    void Update() override;

    // Starts the flight along the gate's bonus level at the walking speed of the moment.
    void PlayBonus(Game::BonusController* bonusController, PlayerOutfitController* outfitController);
    // The flight ends QuitDelay seconds later; once per flight, however often it is asked.
    void FinishBonus();
    void QuitBonus();
    void NextSpline();
    void PositionPlayerInitially(double percent);
    // One move step along the active spline, with the player's sideways steering.
    void MoveOnFinishSpline();

    bool IsEnabled() const { return isEnabled_; }
    bool IsFinished() const { return isFinished_; }
    float CurrentSpeed() const { return currentSpeed_; }
    double Percent() const { return percent_; }
    int32_t SplineIndex() const { return splineIndex_; }

private:
    bool GoalIsAngel() const;

    std::vector<engine::Ref<engine::Spline>> splineComputers_;
    engine::Ref<engine::Spline> activeSplineComputer_;
    float totalTravelFinish_ = 0;
    float currentSpeed_ = 0;
    double percent_ = 0;
    bool isEnabled_ = false;
    int32_t splineIndex_ = 0;
    bool isFinished_ = false;
    // The end of this flight has been asked for: later requests wait for the same quit.
    bool quitScheduled_ = false;
    engine::Ref<PlayerOutfitController> outfitController_;
};
