#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>

namespace engine {
class Collider;
class Spline;
struct RaycastHit;
}
class FinishController;
class FinishPoint;
class PlayerController;
class PlayerOutfitController;
class Wing;
class WingController;

// Carries the character through the finish area once the finish road has accepted its side:
// the walk along the finish's walk road, as far as the points reach; with wings, the glide along
// the fly road, held by the screen and sinking while it is released; then the landing on the
// chart, where landing far enough opens the chest. It moves the player's root while it runs and
// reports the run as won.
class PlayerFinishController : public engine::Component {
public:
    // The wings opened.
    static inline engine::Event<> GlideStarted;

    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> outfitController;
    engine::Ref<WingController> wingController;
    // Factor on the walking speed during the finish walk and glide.
    float speedMultiplier = 1;
    // Sinking speed while the screen is released, units per second.
    float fallSpeed = 1;
    // Nose-down pitch while sinking, degrees, and how fast (per second) the pitch follows.
    float fallRotation = 20;
    float fallRotationLerp = 5;
    // Height above the chart at which the glide lands.
    float landDistance = 5;
    float horizontalLerp = 16;
    // Layers of the chart and its backstop (content name "_groundLayer").
    engine::LayerMask groundLayer;

    // Animator parameter ids of "Fly" and "Land".
    static int Fly();
    static int LandHash();

    // Where the walk road ends for a run: 0.99 with wings, otherwise twice the meter's finish
    // move (its points over the bound of their side), kept within 0.2..0.99.
    static float WalkPercent(float finishMove, bool isWingActive);
    // Seconds of the landing move for a landing point `distance` from the tracker.
    static float LandingDuration(float distance);

    void Update() override;
    void PhysicsStep() override;
    void OnDestroy() override;

    // Takes the level's finish area for the walk, unless the player has failed: the devil
    // variant for 0 points or less, else the angel one, with its roads and the side's wing.
    void SetSpline(FinishController* finishController);
    void StartFinishWalking(float forwardSpeed);
    void ActivateWing();
    // Reports the won run, once: after 4 s when longWait and the wings carried, else after 3 s.
    void FinishCompletely(bool longWait);
    // Starts the landing on a chart hit; a second landing of the same glide is ignored.
    void Land(const engine::RaycastHit& hit);
    void CheckGround();
    void CheckForward();
    void SetRotation();
    void GetInput();
    void MoveOnFinishSpline();
    void MoveHorizontal(float move);

    // --- read-only state, for the run's other parts and the runner ---
    FinishController* Finish() const;
    // The variant SetSpline chose: true for the angel finish.
    bool IsAngelFinish() const { return angelFinish_; }
    engine::Spline* FinishSpline() const;
    engine::Spline* FlyRoad() const;
    bool IsActive() const { return isActive_; }
    bool IsFinishWalk() const { return finishWalk_; }
    bool IsWingActive() const { return isWingActive_; }
    Wing* ActiveWing() const;
    bool IsGliding() const { return wingState_; }
    bool IsLand() const { return isLand_; }
    bool IsCompletelyFinished() const { return isCompletelyFinished_; }
    double Percent() const { return percent_; }
    float FinishPercent() const { return finishPercent_; }
    float CurrentSpeed() const { return currentSpeed_; }
    float VerticalOffset() const { return verticalOffset_; }
    float TargetRotation() const { return targetRotation_; }
    bool IsHeld() const { return wingActive_; }
    // The landing: the percent of the fly road it started at, its move's length and the chart
    // point it came down on (null when the hit collider is no chart point).
    double LandPercent() const { return landPercent_; }
    float LandDuration() const { return landDuration_; }
    FinishPoint* LandedPoint() const;

private:
    // A ground hit kept across frames.
    struct GroundHit {
        engine::Vector3 point;
        float distance = 0;
        engine::Ref<engine::Collider> collider;
    };

    PlayerController* Player() const;
    engine::Object* Model() const;
    void LandOn(const GroundHit& hit);
    void EndLanding();
    void HideMagnet();

    engine::Ref<FinishController> finish_;
    bool angelFinish_ = false;
    engine::Ref<engine::Spline> finishSpline_;
    engine::Ref<engine::Spline> flyRoad_;
    bool finishWalk_ = false;
    float totalTravelFinish_ = 0;
    float currentSpeed_ = 0;
    float finishPercent_ = 0;
    double percent_ = 0;
    bool isCompletelyFinished_ = false;
    engine::Ref<Wing> activeWing_;
    bool isWingActive_ = false;
    bool wingState_ = false;
    float verticalOffset_ = 0;
    float targetRotation_ = 0;
    bool isLand_ = false;
    bool isActive_ = false;
    GroundHit hit_;
    bool isHit_ = false;
    bool wingActive_ = false;
    double landPercent_ = 0;
    float landDuration_ = 0;
    engine::Ref<FinishPoint> landedPoint_;
};
