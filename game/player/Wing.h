#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class MeshRenderer;
class Object;
}
class AutoAnimation;

// The character's wings for the finish glide. The feathers under multiWingLeft and
// multiRightLeft fall off one at a time, right first and then alternating, while the glide is
// held; loose copies flutter away in between. Once every feather is gone hasWing is false and
// the glide can no longer be held.
class Wing : public engine::Component {
public:
    // When set, a single animated wing whose flap speed is the float "Speed".
    engine::Ref<engine::Animator> wingAnimator;
    // The two flapping wings of a feathered set; their speedMultiplier is the flap speed.
    engine::Ref<AutoAnimation> leftWing;
    engine::Ref<AutoAnimation> rightWing;
    // Flap speed while gliding.
    float wingSpeed = 5;
    // Seconds of glide for all feathers of one wing, until SetDuration is called.
    float wingLooseDuration = 1;
    // Seconds between loose feather copies.
    float particleDuration = 0.15f;
    // The closed wings, hidden once the wings open.
    engine::Ref<engine::MeshRenderer> singleLeftWingRenderer;
    engine::Ref<engine::MeshRenderer> singleRightWingRenderer;
    // Their children are the feathers of the left and of the right wing.
    engine::Ref<engine::Object> multiWingLeft;
    engine::Ref<engine::Object> multiRightLeft;
    // Feathers remain.
    bool hasWing = false;
    engine::Vector3 force{3, 4, 4};
    engine::Vector3 torque{30, 30, 30};

    // Animator parameter id of "Speed".
    static int Speed();

    void OnFirstFrame() override;

    virtual void ActivateWings();
    // The feather a loose copy is made of, and the side it flies to (-1 left, +1 right).
    virtual bool GetWing(engine::Object*& instance, int& direction);
    virtual void LoseWing();
    // Spreads the wing's glide time over both wings' feathers.
    virtual void SetDuration(float wingDataWingDuration);

    // One physics step of flapping.
    void UseWing();
    void StopWing();
    // The flap speed runs down from 10 to 0 over `time` seconds.
    void Land(float time);
    // The flap speed runs down from 10 to 1 over `time` seconds.
    void Fly(float time);
    bool IsActive() const;
    void AddWingBonus(float percent);

    // Read-only state.
    float SingleWingLoose() const { return singleWingLoose_; }
    bool IsLeftNext() const { return isLeft_; }
    bool IsWingParticle() const { return isWingParticle_; }
    // The speed last given to the wing animations.
    float FlapSpeed() const { return flapSpeed_; }

protected:
    void SetFlapSpeed(float speed);
    // Detaches a feather under the level root and lets it fall, hidden 2 s later; `side` is the
    // sign of its sideways push.
    void Shed(engine::Object& feather, float side);

    float singleWingLoose_ = 0;
    bool isLeft_ = false;
    bool singleWing_ = false;
    float time_ = 0;
    float particleTime_ = 0;
    engine::Ref<engine::Object> parent_;
    bool isWingParticle_ = true;

private:
    // A loose copy of a feather, flying off to `direction`.
    void SpawnCopy(engine::Object& feather, int direction);

    float flapSpeed_ = 0;
};
