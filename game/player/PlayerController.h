#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"

#include <cstdint>
#include <vector>

class GoodnessController;
class PlayerFinishController;
class PlayerRotation;

// The player of a level: one copy of the player template per level, spawned by the level
// controller, which hands it the level's splines. This holds the fields, events and hand-over
// operations the level, the run controllers and the panels use today; walking, steering, the
// fail and fall endings and the finish road come with the movement work.
class PlayerController : public engine::Component {
public:
    // While false the character neither advances nor steers.
    bool isActive = false;
    // The spline walked now, and the level's splines in track order (empty on single-spline levels).
    engine::Ref<engine::Spline> splineComputer;
    std::vector<engine::Ref<engine::Spline>> splineList;
    // The character model.
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> directionalLight;
    engine::Ref<PlayerFinishController> playerFinishController;
    engine::Ref<GoodnessController> goodnessController;
    engine::Ref<PlayerRotation> playerRotation;
    // Walking speed in world units per second.
    float forwardSpeed = 7.25f;
    // A finish without the finish walk.
    bool isOldFinish = false;
    // The menu boost was watched.
    bool isRewarded = false;
    bool isStoreOpen = false;
    // The run has failed; the character stands still.
    bool failed = false;

    // Set when the run ends by a fall; the fail panel reads it.
    static inline bool isFallFail = false;

    // Instance events; the level root subscribes when it receives its player.
    engine::Event<> WalkStarted;
    engine::Event<bool> FinalWalkFinished;
    engine::Event<> OpenFirstDoor;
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
    // A revive offer; nothing raises it yet.
    static inline engine::Event<> OnFailForRevive;

    void OnCreate() override;

    // Back into the run after a failed attempt: the goodness restarts inside the goal's side,
    // the fail state is cleared and OnRevive is raised. Placing the character on the next
    // spline and resuming after 3 s come with the movement work.
    void Revive();
    // The steering speed becomes the active settings' sensitivity (the gameplay controller's
    // copy; the template's value when there is no gameplay controller).
    void UpdateCurrentHorizontalSpeed();
    // On a continuous-scoring road the character slows to 0.8 of its forward speed.
    void ChangeSpeed(bool isEnter);
    // The finish road the level root chose; the walk there comes with the movement work.
    void FinishRoad(engine::Spline* finishRoad);

    float CurrentSpeed() const { return currentSpeed_; }
    float CurrentHorizontalSpeed() const { return horizontalCurrentSpeed_; }
    engine::Spline* LastFinishRoad() const { return finishRoad_.Get(); }

private:
    float currentSpeed_ = 0.0f;
    float horizontalCurrentSpeed_ = 0.0f;
    engine::Ref<engine::Spline> finishRoad_;
};
