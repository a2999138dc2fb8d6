#include "game/items/CollectibleObject.h"

#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"

ENGINE_TYPE(CollectibleObject, "CollectibleObject", engine::Component, FIELD(charityPoint), FIELD(isGate),
            FIELD(canCombo), FIELD(enoughCharityForWings), FIELD(collectableType), FIELD(isClawMachineTicket),
            FIELD(isMatch3Move), FIELD(isChestroomKey), FIELD(isStickersPack), FIELD(gateMate), FIELD(isDynamic),
            FIELD(isMathGate), FIELD(mathParent), FIELD(isLookingRight), FIELD(patrolTime), FIELD(flyTime),
            FIELD(vanishTime));

void CollectibleObject::TryConsume() {
    if (isConsumed_) return;
    isConsumed_ = true;
    if (!isDynamic) {
        Destruct();
        return;
    }
    // A hit moving obstacle leaves the track; its fly-off comes with the obstacle work.
    OnObstacleHit.Raise(charityPoint);
    Owner().Destroy();
}

void CollectibleObject::Destruct() {
    isDestroyed_ = true;
    Owner().Destroy();
}

void CollectibleObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerTag)) return;
    // Live-feature pickups are handed to their features by the features' own work.
    if (isClawMachineTicket || isMatch3Move || isChestroomKey || isStickersPack) return;
    if (isDynamic) {
        TryConsume();
        return;
    }
    if (isGate) {
        OnObjectCollected.Raise(charityPoint, true);
        for (const auto& mate : gateMate) {
            if (engine::Object* object = mate.Get()) object->Destroy();
        }
    } else {
        OnObjectCollected.Raise(charityPoint, false);
    }
    if (collectableType == CollectableType::LuckGate && Owner().Parent() != nullptr) {
        Owner().Parent()->Destroy();
    } else if (isMathGate && mathParent != nullptr) {
        mathParent->Destroy();
    } else {
        Destruct();
    }
}
