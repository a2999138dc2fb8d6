#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <vector>

class CameraController;
class GameplayController;
class GoodnessController;
class JunctionController;
class PlayerOutfitController;
class PlayerFall;
class PlayerFinishController;
class PlayerRotation;

// The run: walks the character along the level's splines, steers it sideways, and ends the run
// by a fail, a fall or the finish road. Other player components take the root over through the
// hand-over operations below; exactly one of them moves it at a time.
class PlayerController : public engine::Component {
public:
    // While false the character neither advances nor steers (stairs and the bonus flight clear it).
    bool isActive = false;
    // The spline walked now, and the level's splines in track order (empty on single-spline levels).
    engine::Ref<engine::Spline> splineComputer;
    std::vector<engine::Ref<engine::Spline>> splineList;
    // The character model (written by the generator), its local x the shown offset.
    engine::Ref<engine::Object> player;
    // Camera follow target, at the model's offset times trackerCoef.
    engine::Ref<engine::Object> tracker;
    // Follows the model's offset exactly; its axes aim the wall rays.
    engine::Ref<engine::Object> tracker2;
    engine::Ref<engine::Object> directionalLight;
    engine::Ref<PlayerFinishController> playerFinishController;
    engine::Ref<GoodnessController> goodnessController;
    engine::Ref<PlayerRotation> playerRotation;
    engine::Ref<PlayerFall> playerFall;
    // Start position on the first spline, 0..1.
    double initialPercent = 0;
    // Walking speed in world units per second; the active settings' value from the start on.
    float forwardSpeed = 7.25f;
    float horizontalSpeed = 0;
    // Half the road's width.
    float clampMax = 0;
    float clampMin = 0;
    engine::LayerMask midWallLayer;
    float trackerCoef = 0;
    float dudeSlower = 0.25f;
    // Per second, how fast the shown offset follows the target offset.
    float lerpSpeed = 0;
    // Degrees of yaw per unit of sideways move, and how fast the yaw returns.
    float lookDirectionMultiplier = 16;
    float localLookLerp = 4;
    // A finish without the finish walk.
    bool isOldFinish = false;
    float failFloatTime = 2.5f;
    float failFloatAmount = 7.5f;
    engine::EaseKind failFloatEase = engine::EaseKind::Linear;
    // The run has failed; the character stands still.
    bool failed = false;
    // The store page is open (tier preview), and the menu boost was watched.
    bool isStoreOpen = false;
    bool isRewarded = false;
    // The shown offset at the start of a bonus flight, given back at its end.
    float bonusLocalPos = 0;

    // Set when the run ends by a fall; the fail panel reads it.
    static inline bool isFallFail = false;

    // Instance events; the level root subscribes when it receives its player.
    engine::Event<> WalkStarted;
    engine::Event<bool> FinalWalkFinished;
    engine::Event<> OpenFirstDoor;
    // True when the finish road was completed.
    engine::Event<bool> OnFailFinish;
    engine::Event<> OnRoadFinish;
    // The player left the first spline of the list.
    engine::Event<> firstSplineFinished;

    // Static events: the run as the camera, props, pets, HUD and environment follow it.
    static inline engine::Event<engine::Object*> OnAwake;
    static inline engine::Event<int32_t> OnFinishStarted;
    static inline engine::Event<bool> OnBonusStart;
    static inline engine::Event<bool> OnBonusEnd;
    static inline engine::Event<bool> OnFeverStart;
    static inline engine::Event<bool> OnFeverEnd;
    static inline engine::Event<engine::Quaternion> OnRotationChange;
    static inline engine::Event<> OnFailFly;
    // After a revive; the gameplay controller takes it as the start of a new attempt.
    static inline engine::Event<> OnRevive;
    // A revive offer; nothing in the game raises it.
    static inline engine::Event<> OnFailForRevive;

    void OnCreate() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    // --- Walking and steering ---
    void StartPlayer();
    void SetSpline(engine::Spline* spline);
    void SetSplineList(std::vector<engine::Ref<engine::Spline>> list);
    // Takes the marker's branch unless its pair was taken first.
    void GetJunction(JunctionController* junction);
    // On a continuous-scoring road the character slows to 0.8 of its forward speed.
    void ChangeSpeed(bool isEnter);
    // The steering speed becomes the active settings' sensitivity.
    void UpdateCurrentHorizontalSpeed();
    float GetCurrentHorizontalSpeed() const { return horizontalCurrentSpeed_; }
    // The forward-speed debug option calls this before it stores its value; the walk keeps its
    // speed, so it changes nothing.
    void UpdateSpeedMultiplier(float value);
    float GetForwardSpeed() const { return currentSpeed_ * speedMultiplier_; }
    // Length of the current spline from the present percent to its end.
    float GetRemainingRoad() const;
    int32_t GetSplineIndex() const { return splineIndex_; }
    // One sideways step: the drag into the target offset, then the shown offset and trackers.
    void UpdateOffset(float mult);
    void MoveHorizontal();
    void CustomMove(float mult);
    void SetClampLimit(float limit);
    void CacheClampLimit();
    void ResetClampLimit();
    // Stairs: the walk stops and the offset is held to the range; GetControl walks on from the
    // root's projection on the current spline.
    void ReleaseControl(engine::Vector2 offsetRange);
    void GetControl();
    float CalculateOffset(engine::Spline* spline);
    static engine::Vector3 RoundVector(engine::Vector3 right);
    // The wall rays: the sideways move allowed by a mid-road wall, and the push a wall ahead
    // gives the offset (0 without one).
    float CheckMidWall(float move);
    float CheckForwardMidWall(float move);

    // --- Endings, the finish road and the stops ---
    void FailFinish(bool isParkourDone);
    void FallFinish();
    void BoardFallFinish(bool isLeftFall);
    void FinishRoadEvent();
    // The finish road the level root chose.
    void FinishRoad(engine::Spline* finishRoad);
    void FinishAnim(bool celebrate);
    void StartFinishWalking();
    // Centres the character over 1 s, then stops its sideways input.
    void ResetOffset();
    void StopInput();
    void FortuneAreaEnter();
    void FortuneAreaExit();
    void ContinueAfterReward(int32_t amount);
    void ContinueAfterReward();
    void DynamicObstacleHit();
    void StorePageOpen();
    void StorePageClose();
    void OnRewardedBoost();
    void SetPlayerVisible(bool isVisible);
    // (Re)subscribes to the character's board and fall events; safe to call repeatedly.
    void SetPlayerEvents();
    void DeletePlayerEvents();
    void ChangeToRotation(bool onBoard);
    void PositionOnBoard(float newX);
    // Back into the run after a failed attempt.
    void Revive();

    // --- Fever ride and bonus flight ---
    void FeverStart();
    void ReturnFever();
    void BonusStart();
    void ReturnBonus();

    // --- Read-only state, for the other run components and the runner ---
    float CurrentSpeed() const { return currentSpeed_; }
    float CurrentHorizontalSpeed() const { return horizontalCurrentSpeed_; }
    float SpeedMultiplier() const { return speedMultiplier_; }
    double Percent() const { return percent_; }
    float Offset() const { return offset_; }
    float CurrentOffset() const { return currentOffset_; }
    float ClampLimitMin() const { return clampLimitMin_; }
    float ClampLimitMax() const { return clampLimitMax_; }
    bool IsCompletelyFinished() const { return isCompletelyFinished_; }
    bool IsBalanceBoard() const { return isBalanceBoard_; }
    bool IsFortune() const { return isFortune_; }
    bool IsJunction() const { return isJunction_; }
    bool IsFever() const { return isFever_; }
    bool HasInput() const { return getInput_; }
    engine::Spline* FinishSplineComputer() const { return finishSplineComputer_.Get(); }
    // The track's last spline is done: the finish road has begun (until a revive).
    bool IsFinishRoadStarted() const { return finishRoadStarted_; }
    float TotalTravel() const { return totalTravel_; }
    float Rotation() const { return rotation_; }
    float FeverHeight() const { return feverHeight_; }
    bool IsCheckFeverEnd() const { return checkFeverEnd_; }
    bool IsLookAt() const { return isLookAt_; }

private:
    PlayerOutfitController* Outfit() const;
    bool GoalIsAngel() const;
    // The placement of the first frame at a percent of the current spline.
    void PlaceAt(double percent);
    void ForwardStep();
    // Answers whether the forward step stops this frame.
    bool SwitchSpline();
    // Answers whether a next spline became current.
    bool NextSpline();
    void LeaveJunction();
    void TurnRoot(const engine::SplineSample& sample);
    engine::Vector3 RayOrigin() const;
    void ReportFinish(bool success, float delay);
    void DecideFinish();
    // After a fever's rise or descent: walking again, unless the finish road took over.
    void ResumeAfterFever();

    float currentSpeed_ = 0;
    float horizontalCurrentSpeed_ = 0;
    double percent_ = 0;
    float totalTravel_ = 0;
    float delta_ = 0;
    float offset_ = 0;
    float currentOffset_ = 0;
    float clampLimitMin_ = 0;
    float clampLimitMax_ = 0;
    bool isFinished_ = false;
    bool isCompletelyFinished_ = false;
    bool isBalanceBoard_ = false;
    bool isFortune_ = false;
    engine::Ref<engine::Spline> finishSplineComputer_;
    float oldClampMax_ = 0;
    float oldClampMin_ = 0;
    bool isJunction_ = false;
    bool isLookAt_ = true;
    bool singleSpline_ = false;
    int32_t splineIndex_ = 0;
    bool getInput_ = false;
    float speedMultiplier_ = 1;
    float rotation_ = 0;
    engine::Ref<engine::Object> transform_;
    bool isFever_ = false;
    bool checkFeverEnd_ = false;
    float feverHeight_ = 0;
    float feverTrackerHeightDiff_ = 0;
    // The speed from before an obstacle stop.
    float savedSpeed_ = 0;
    bool finishRoadStarted_ = false;
    // Where the subscriptions of the first frame and of SetPlayerEvents went, to remove them.
    engine::Ref<GameplayController> subscribedGameplay_;
    engine::Ref<GoodnessController> subscribedMeter_;
    engine::Ref<PlayerRotation> subscribedRotation_;
    engine::Ref<PlayerFall> subscribedFall_;
};
