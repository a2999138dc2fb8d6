#include "game/items/ContinuousCollectibleObject.h"

#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"

ENGINE_TYPE(ContinuousCollectibleObject, "ContinuousCollectibleObject", engine::Component, FIELD(charityPoint));

void ContinuousCollectibleObject::OnFirstFrame() {
    isCharacterOnObject_ = false;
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
