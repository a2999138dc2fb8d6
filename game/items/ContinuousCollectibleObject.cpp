/*
 * Pays the player repeatedly for standing on a stretch of road. The trigger callbacks track
 * whether the player is on it, Update starts a payout when one is due, and PayOut raises the
 * points, then waits PayInterval before the next may start.
 */
#include "game/items/ContinuousCollectibleObject.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/audio/AudioManager.h"

#include <exception>

ENGINE_TYPE(ContinuousCollectibleObject, "ContinuousCollectibleObject", engine::Component, FIELD(charityPoint));

void ContinuousCollectibleObject::OnFirstFrame() {
    isCharacterOnObject_ = false;
    // True means ready to pay, so the first contact pays without a wait.
    cooldown_ = true;
}

void ContinuousCollectibleObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerTag)) return;
    isCharacterOnObject_ = true;
    OnRoadEnter.Raise(true);
}

void ContinuousCollectibleObject::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerTag)) return;
    isCharacterOnObject_ = false;
    OnRoadEnter.Raise(false);
}

void ContinuousCollectibleObject::Update() {
    if (isCharacterOnObject_ && cooldown_) StartSequence(PayOut());
}

engine::Sequence ContinuousCollectibleObject::PayOut() {
    engine::Haptics::LightImpact();
    // Cleared before the wait so that Update starts no second payout meanwhile. A player who
    // leaves and returns within the interval waits out the remainder.
    cooldown_ = false;
    // A failing listener must not leave the road paying every frame or never again.
    try {
        OnObjectCollected.Raise(charityPoint);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
    AudioManager::Play(AudioType::ItemCollectSuccess, 0);
    // Leaving the segment does not cut the wait short.
    co_await engine::WaitSeconds(PayInterval);
    cooldown_ = true;
}
