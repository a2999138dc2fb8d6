/*
 * Changes a stair's material on the side choice and starts its animation on contact with the
 * player. The choice arrives through the static Triggered event, so the handler added at the first
 * frame is removed again in OnDestroy; otherwise the event would keep calling a destroyed stair.
 */
#include "game/level/StairTransperency.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(StairTransperency, "StairTransperency", engine::Component, FIELD(stairAnimator), FIELD(renderer),
            FIELD(goodMat), FIELD(badMat));

void StairTransperency::OnFirstFrame() { WallTriggerEventSender::Triggered.Add(this, &StairTransperency::ChangeMat); }

void StairTransperency::OnDestroy() { WallTriggerEventSender::Triggered.Remove(this, &StairTransperency::ChangeMat); }

void StairTransperency::ChangeMat(bool isGood) {
    engine::Renderer* target = renderer.Get();
    if (target == nullptr) return;
    target->SetSharedMaterial((isGood ? goodMat : badMat).Get());
}

void StairTransperency::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    // Enabling the animator is what starts the animation, so a repeated contact merely enables it
    // again.
    if (engine::Animator* animator = stairAnimator.Get()) animator->SetEnabled(true);
}
