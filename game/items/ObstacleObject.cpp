/*
 * Turns a trigger contact with the player into the obstacle's own reaction, chosen by
 * obstacleType. A Gayser obstacle closes the controller cached at the first frame; otherwise
 * FlyingHit runs once, raises OnPlayerCollision, releases the effect and destroys the wrapper
 * after a short delay.
 */
#include "game/items/ObstacleObject.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/level/GayserController.h"

ENGINE_ENUM(ObstacleType, "ObstacleObject.ObstacleType", Flying, Gayser);
ENGINE_TYPE(ObstacleObject, "ObstacleObject", engine::Component, FIELD(charityPoint), FIELD(obstacleType),
            FIELD(particle));

void ObstacleObject::OnFirstFrame() {
    if (obstacleType != ObstacleType::Gayser) return;
    gayser_ = engine::Ref<GayserController>(Owner().GetComponent<GayserController>());
    if (gayser_ == nullptr) engine::Log::Warning("{0}: a geyser obstacle without a GayserController", Describe());
}

void ObstacleObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(Player)) return;
    if (obstacleType == ObstacleType::Gayser) {
        if (GayserController* gayser = gayser_.Get()) gayser->CloseGayser();
        return;
    }
    FlyingHit();
}

void ObstacleObject::FlyingHit() {
    // Its wrapper goes at the end of the delay; a second contact meanwhile is the same hit.
    if (hit_) return;
    // Set before the event goes out, so a contact that arrives while handlers run is already
    // ignored.
    hit_ = true;
    OnPlayerCollision.Raise();
    if (engine::Object* effect = particle.Get()) {
        effect->SetActive(true);
        // Destroying the wrapper takes its children along, so the effect is detached to outlive
        // it.
        effect->SetParent(nullptr);
    }
    engine::Object& wrapper = Owner().Parent() != nullptr ? *Owner().Parent() : Owner();
    // The callback goes through a Ref, because the wrapper may already be gone when the delay
    // ends.
    engine::Ref<engine::Object> target(wrapper);
    engine::Tweens::DelayedCall(*this, DestroyDelay, [target] {
        if (engine::Object* object = target.Get()) object->Destroy();
    }).Unscaled();
}

GayserController* ObstacleObject::Gayser() const { return gayser_.Get(); }
