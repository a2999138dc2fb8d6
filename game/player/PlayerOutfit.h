#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerType.h"

#include <cstdint>

namespace engine {
class Animator;
}
class OutfitChangeHandler;
class PlayerController;
class PlayerOutfitController;

// One tier model of the character: the facade through which the game plays the model's
// animations, and the holder of the model's points into its tier.
class PlayerOutfit : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    PlayerType playerType = PlayerType::Neutral;
    // Walking speed at which the walk animation plays at its natural rate.
    float defaultSpeed = 6.5f;

    // The shown model's percent into its tier, at every change of it.
    static inline engine::Event<float> PlayerCharityPercentChanged;

    // Animator parameter ids.
    static int TurnId();
    static int StoreTurnId();
    static int FinishId();
    static int CryId();
    static int FloatId();
    static int HoverId();
    static int WalkId();
    static int SimpleFlyId();
    static int IdleId();
    static int StartId();
    static int BalanceId();
    static int ArmsUpId();
    static int StoreId();
    static int WalkTypeId();
    static int BalanceAngleId();
    static int MoveSpeedId();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts walking: bool "Start" on, "WalkType" = the tier.
    void Walk();
    // "Start" on without touching "WalkType". "Start" is the walk switch, a bool: the
    // controllers have no trigger of that name.
    void StartWalking();
    // The model was switched to: "StoreTurn" for a store switch, "Turn" otherwise, then its
    // points into the tier.
    void Activate(int32_t point, bool isStore);
    // Only while shown.
    void AddCharityPoint(int32_t delta);
    void SetCharityPoint(int32_t total);
    // Sends the percent to the outfit steps and to the bar.
    void SendPercent();
    // Points into the tier over the tier's width; 0 for a tier without width.
    float GetPercent() const;
    void SetMaxCharityPoint(int32_t max) { maxCharityPoint_ = max; }
    int32_t MaxCharityPoint() const { return maxCharityPoint_; }
    int32_t CharityPoint() const { return charityPoint_; }
    bool IsActive() const { return isActive_; }

    void TurnPlayer(bool isGood);
    void FinalAnimation(bool celebrate);
    // "Cry" when the finish road was completed, "Float" when not.
    void FailFinish(bool roadCompleted);
    void IdleAnimation();
    void HoverAnimation();
    void LittleFly();
    void Walking();
    void BalanceAnimation(bool onBoard);
    void BalanceAnimationDegree(float angle);
    void SetArmsUpAnimationEnabled(bool isEnabled);
    void StoreStatus(bool isOpen);
    void ApplyRootMotion();
    void PlayAnimation(int id);
    void OpenBool(int id, bool value);
    // Does nothing: the bands are the controller's (UpdateOutfit there).
    void UpdateOutfit() {}

private:
    engine::Animator* Anim() const;
    void Listen();
    void SetMoveSpeed();

    engine::Ref<PlayerOutfitController> playerOutfitController_;
    engine::Ref<OutfitChangeHandler> outfitChangeHandler_;
    engine::Ref<PlayerController> playerController_;
    int32_t charityPoint_ = 0;
    int32_t maxCharityPoint_ = 0;
    bool isActive_ = false;
};
