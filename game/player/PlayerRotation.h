#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class PlayerFall;
class PlayerOutfitController;
class WingController;

// The balance board. While the character stands on a "Balance" trigger it tilts sideways: the
// tilt keeps drifting towards the side it leans, only drags against the lean push it back, and
// past failAngleLimit the character falls off. Sits on the character, beside its fall, outfit
// and wing controllers; the player controller follows its events.
class PlayerRotation : public engine::Component {
public:
    static constexpr const char* Balance = "Balance";
    static constexpr const char* BalanceFail = "BalanceFail";

    // Degrees of tilt per inch of drag; the gameplay controller writes the active settings'
    // balanceSensitivity here for every new level.
    float rotationSensitivity = 24.0f;
    // Per second, how fast the shown tilt follows the tilt target.
    float lerpSpeed = 0;
    // Degrees of tilt beyond which the character falls off.
    float failAngleLimit = 0;
    // Degrees per second the tilt target drifts towards the lean.
    float deviationAngle = 0;
    // Tilt at boarding per unit of the character's sideways position.
    float startRotationMultiplier = 0;

    // Boarding (true) or leaving (false); the character's sideways position on the board; a fall
    // off it (true: to the left). The player controller listens.
    engine::Event<bool> OnBoard;
    engine::Event<float> SetPosition;
    engine::Event<bool> OnFall;

    // True when the character steps onto a balance board, false when it leaves.
    static inline engine::Event<bool> BarActive;
    // Every balance update, the tilt as bar degrees (±60 at the fail angle).
    static inline engine::Event<float> SetBarUI;

    void OnFirstFrame() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Boarding, with a lean when boarded off-centre. Boarding again while on a board does nothing.
    void StartBalanceBoard();
    // Leaving the board; nothing when the character is not on one.
    void EndBalanceBoard();
    // One frame on the board: this frame's drag, then the tilt step.
    void UpdateOffset();
    void RotateCharacter();
    void CheckFail();
    void InitVars() { isBalancing_ = false; }

    bool IsBalancing() const { return isBalancing_; }
    // The tilt target and the shown tilt, in degrees (positive: leaning right).
    float TiltTarget() const { return offset_; }
    float Tilt() const { return currentOffset_; }

private:
    bool IsFalling() const;
    bool IsFlying() const;

    float delta_ = 0;
    float offset_ = 0;
    float currentOffset_ = 0;
    float boardThickness_ = 0.2f;
    bool isBalancing_ = false;
    engine::Ref<PlayerOutfitController> outfitController_;
    engine::Ref<PlayerFall> fallController_;
    engine::Ref<WingController> wingController_;
};
