/*
 * Wears the wings down while they flap: UseWing advances two timers by one physics step, one
 * shedding a real feather and the other throwing off a copy. Shedding moves the feather out of its
 * group, so the groups' child counts tell what is left. isLeft_ picks the side for both, but only
 * LoseWing changes it. SetDuration and AddWingBonus adjust the seconds per feather, and speed
 * changes go through SetFlapSpeed.
 */
#include "game/player/Wing.h"

#include "engine/anim/Animator.h"
#include "engine/content/Spawn.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/AutoAnimation.h"
#include "foundation/utilities/DynamicSettings.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"

ENGINE_TYPE(Wing, "Wing", engine::Component, FIELD(wingAnimator), FIELD(leftWing), FIELD(rightWing),
            FIELD(wingSpeed), FIELD(wingLooseDuration), FIELD(particleDuration), FIELD(singleLeftWingRenderer),
            FIELD(singleRightWingRenderer), FIELD(multiWingLeft), FIELD(multiRightLeft), FIELD(hasWing),
            FIELD(force), FIELD(torque));

namespace {

constexpr float kHideAfter = 2;

size_t FeatherCount(const engine::Ref<engine::Object>& group) {
    const engine::Object* object = group.Get();
    return object != nullptr ? object->ChildCount() : 0;
}

// Shed feathers and their copies live under the level root, so they go with the level.
engine::Object* ActiveLevelRoot() {
    const GameplayController* gameplay = GameplayController::Active();
    const LevelController* levels = gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
    const LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    return level != nullptr ? &level->Owner() : nullptr;
}

void HideLater(engine::Object& object) {
    // The handle lets the callback find the feather gone, as when its level is destroyed within
    // the two seconds.
    engine::Ref<engine::Object> handle(object);
    engine::Tweens::DelayedCall(object, kHideAfter, [handle] {
        if (engine::Object* target = handle.Get()) target->SetActive(false);
    }).Unscaled();
}

} // namespace

int Wing::Speed() {
    static const int id = engine::Animator::StringToHash("Speed");
    return id;
}

void Wing::OnFirstFrame() {
    const size_t left = FeatherCount(multiWingLeft);
    // The 1 replaces an empty left group so the division holds. With wingLooseDuration 1 and five
    // left feathers the interval is 0.2 s.
    singleWingLoose_ = wingLooseDuration / static_cast<float>(left > 0 ? left : 1);
    singleWing_ = wingAnimator != nullptr;
    parent_ = engine::Ref<engine::Object>(ActiveLevelRoot());
}

void Wing::SetFlapSpeed(float speed) {
    flapSpeed_ = speed;
    // singleWing_ is settled in OnFirstFrame; until then the speed goes to the two AutoAnimations.
    if (singleWing_) {
        if (engine::Animator* animator = wingAnimator.Get()) animator->SetFloat(Speed(), speed);
        return;
    }
    if (AutoAnimation* left = leftWing.Get()) left->speedMultiplier = speed;
    if (AutoAnimation* right = rightWing.Get()) right->speedMultiplier = speed;
}

void Wing::ActivateWings() {
    SetFlapSpeed(wingSpeed);
    if (engine::MeshRenderer* closed = singleLeftWingRenderer.Get()) closed->SetEnabled(false);
    if (engine::MeshRenderer* closed = singleRightWingRenderer.Get()) closed->SetEnabled(false);
    if (engine::Object* feathers = multiWingLeft.Get()) feathers->SetActive(true);
    if (engine::Object* feathers = multiRightLeft.Get()) feathers->SetActive(true);
    hasWing = true;
    using Pellarin::Utilities::DynamicSettings;
    if (DynamicSettings::SavedTestResult() == DynamicSettings::TestResult::Failed) isWingParticle_ = false;
}

// Only peeks: isLeft_ and the groups stay as they are, so the copy is made from the feather
// LoseWing would shed next.
bool Wing::GetWing(engine::Object*& instance, int& direction) {
    instance = nullptr;
    direction = 0;
    if (isLeft_ && FeatherCount(multiWingLeft) > 0) {
        instance = &multiWingLeft->Child(0);
        direction = -1;
        return true;
    }
    if (FeatherCount(multiRightLeft) > 0) {
        instance = &multiRightLeft->Child(0);
        direction = 1;
        return true;
    }
    return false;
}

// From the start, two feathers a side go right, left, right, left; the fifth call finds none and
// clears hasWing.
void Wing::LoseWing() {
    if (isLeft_ && FeatherCount(multiWingLeft) > 0) {
        isLeft_ = false;
        Shed(multiWingLeft->Child(0), -1);
        return;
    }
    isLeft_ = true;
    if (FeatherCount(multiRightLeft) > 0) {
        Shed(multiRightLeft->Child(0), 1);
        return;
    }
    hasWing = false;
}

// Counts the left group and doubles it for the pair: 6 s with three left feathers gives 1 s each.
// Call it before shedding starts, as it spreads the whole time over the feathers still there, and
// before AddWingBonus, whose addition it overwrites.
void Wing::SetDuration(float wingDataWingDuration) {
    const size_t left = FeatherCount(multiWingLeft);
    singleWingLoose_ = left > 0 ? wingDataWingDuration / (2.0f * static_cast<float>(left)) : wingDataWingDuration;
}

void Wing::Shed(engine::Object& feather, float side) {
    // Leaving the group lowers its count, so the next Child(0) is another feather.
    feather.SetParent(parent_.Get());
    auto& body = feather.AddComponent<engine::RigidBody>();
    body.useGravity = true;
    body.SetVelocity(feather.Right() * (side * force.x) + engine::Vector3::Up() * force.y + feather.Forward() * force.z);
    body.SetAngularVelocity(torque);
    HideLater(feather);
}

void Wing::SpawnCopy(engine::Object& feather, int direction) {
    engine::Object& copy = engine::Spawn(feather, feather.Position(), feather.Rotation(), parent_.Get());
    copy.SetLocalScale(copy.LocalScale() * 1.2f);
    auto& body = copy.AddComponent<engine::RigidBody>();
    body.useGravity = true;
    const engine::Vector3 r = engine::Random::InsideUnitSphere() * 3.0f;
    // Only y and z are scattered: with the default force they vary between 1 and 7 while the
    // sideways part stays 3.
    const engine::Vector3 v = force + engine::Vector3(0, r.y, r.z);
    const engine::Vector3 planar =
        copy.Right() * (v.x * static_cast<float>(direction)) + copy.Forward() * v.z;
    // A tilted copy's axes have a vertical part; it is dropped so that v.y alone sets the rise.
    body.SetVelocity({planar.x, v.y, planar.z});
    body.SetAngularVelocity(torque + engine::Random::InsideUnitSphere() * 10.0f);
    HideLater(copy);
}

void Wing::UseWing() {
    const float step = engine::Time::FixedStep();
    time_ += step;
    particleTime_ += step;
    SetFlapSpeed(wingSpeed);
    // Shedding wins when both timers are due; particleTime_ is kept, so the copy can follow on the
    // next step. With a step of 0.02 and particleDuration 0.15, copies come eight steps apart.
    if (time_ >= singleWingLoose_) {
        time_ = 0;
        LoseWing();
    } else if (isWingParticle_ && particleTime_ >= particleDuration) {
        particleTime_ = 0;
        engine::Object* feather = nullptr;
        int direction = 0;
        if (GetWing(feather, direction) && feather != nullptr) SpawnCopy(*feather, direction);
    }
}

void Wing::StopWing() { SetFlapSpeed(0); }

// Starts at 10 whatever the current speed. A UseWing call during the run puts wingSpeed back until
// the tween's next update.
void Wing::Land(float time) {
    engine::Tweens::Value(*this, 10, 0, time, [this](float speed) { SetFlapSpeed(speed); });
}

void Wing::Fly(float time) {
    engine::Tweens::Value(*this, 10, 1, time, [this](float speed) { SetFlapSpeed(speed); });
}

bool Wing::IsActive() const { return Owner().IsActiveInHierarchy(); }

// Lengthens the interval of each feather, not the glide as a whole: a percent of 5 adds 0.5 s per
// feather.
void Wing::AddWingBonus(float percent) { singleWingLoose_ += percent / 10.0f; }
