#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
class Spline;
}
class GoodnessController;
class PlayerController;
class PlayerOutfitController;
class StairController;

namespace Game {

// Takes the walk over on a stair or pit-stop ramp: moves the player's root along the stair's
// own spline, keeps the steering within the stair's width, lets the character hover down on a
// cloud near the end (not on pit-stop ramps) and hands the walk back at 0.99 of the stair.
class PlayerStairClimber : public engine::Component {
public:
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> playerOutfitController;
    // The hover's cloud, by the side the character's points are on.
    engine::Ref<engine::ParticleSystem> angelCloud;
    engine::Ref<engine::ParticleSystem> demonCloud;
    // Factor on the climbing speed; 1 once the climb part ends.
    float speedMultiplier = 1;

    void OnFirstFrame() override;
    void OnDestroy() override;
    void Update() override;

    // A "Stair" contact: the climb starts where the root meets the stair's spline.
    // ArgumentError without a stair; StateError when the stair has no spline or the climber no
    // player or the player no spline.
    void StartStairClimb(StairController* stairController);
    // The goodness meter's fail: the climb stops where it is.
    void FailFinish(bool obj);
    // The steering range on the stair: the stair's offset from the road ± width.
    engine::Vector2 CalculateOffsetRange(float width);
    static engine::Vector3 RoundVector(engine::Vector3 currentSampleRight);
    // One frame of the climb.
    void MoveOnFinishSpline();

    bool IsEnabled() const { return isEnabled_; }
    double Percent() const { return percent_; }
    float Offset() const { return offset_; }
    float TotalTravel() const { return totalTravelFinish_; }
    float ClimbSpeed() const { return currentSpeed_; }
    bool IsOffsetReset() const { return offsetReset_; }
    // The hover phase has started.
    bool IsHovering() const { return isFalling_; }
    bool IsPitstop() const { return isPitstop_; }

private:
    engine::Ref<engine::Spline> splineComputer_;
    float totalTravelFinish_ = 0;
    float currentSpeed_ = 0;
    double percent_ = 0;
    bool isEnabled_ = false;
    float offset_ = 0;
    bool offsetReset_ = false;
    float offsetResetPercent_ = 0;
    float fallPercent_ = 0;
    bool isFalling_ = false;
    bool isPitstop_ = false;
    // The meter whose fail this climber follows.
    engine::Ref<GoodnessController> goodness_;
};

} // namespace Game
