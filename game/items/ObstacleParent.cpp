/*
 * Links the obstacles of a group through their collision events: the first one hit calls
 * CloseObstacle, which switches off the sphere colliders and then unsubscribes. OnFirstFrame
 * subscribes, and OnDestroy unsubscribes if no hit has done so.
 */
#include "game/items/ObstacleParent.h"

#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/items/ObstacleObject.h"

ENGINE_TYPE(ObstacleParent, "ObstacleParent", engine::Component, FIELD(childObstacle));

void ObstacleParent::OnFirstFrame() {
    for (const auto& child : childObstacle) {
        if (ObstacleObject* obstacle = child.Get()) obstacle->OnPlayerCollision.Add(this, &ObstacleParent::CloseObstacle);
    }
    subscribed_ = true;
}

void ObstacleParent::OnDestroy() { Unsubscribe(); }

void ObstacleParent::Unsubscribe() {
    // The flag turns a second call into a no-op: after a hit, OnDestroy still comes through here.
    if (!subscribed_) return;
    subscribed_ = false;
    for (const auto& child : childObstacle) {
        if (ObstacleObject* obstacle = child.Get()) obstacle->OnPlayerCollision.Remove(this, &ObstacleParent::CloseObstacle);
    }
}

void ObstacleParent::CloseObstacle() {
    for (const auto& child : childObstacle) {
        ObstacleObject* obstacle = child.Get();
        if (obstacle == nullptr) continue;
        if (auto* sphere = obstacle->Owner().GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    }
    Unsubscribe();
}
