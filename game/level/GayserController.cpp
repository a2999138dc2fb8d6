/*
 * Runs a geyser as two delayed calls that book each other: PlayParticle turns the spout and its
 * collider on and books StopParticle, which turns both off and books PlayParticle again. With
 * firstDelay 2, playTime 1 and stopTime 3 it spouts from second 2 to 3, then from 6 to 7.
 * CloseGayser ends the chain for good, and destruction goes through it too.
 */
#include "game/level/GayserController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

ENGINE_TYPE(GayserController, "GayserController", engine::Component, FIELD(firstDelay), FIELD(stopTime),
            FIELD(playTime));

void GayserController::OnFirstFrame() {
    // A geyser closed before its first frame stays closed.
    FindParts();
    if (particle_ == nullptr)
        engine::Log::Error("{} has no particle system: the geyser spouts unseen", Describe());
    if (boxCollider_ == nullptr)
        engine::Log::Error("{} has no box collider: the geyser never hurts", Describe());
    engine::Tweens::DelayedCall(*this, firstDelay, [this] { PlayParticle(); }).Unscaled();
}

void GayserController::OnDestroy() {
    CloseGayser();
}

void GayserController::PlayParticle() {
    if (stop) return;
    engine::Tweens::DelayedCall(*this, playTime, [this] { StopParticle(); }).Unscaled();
    if (engine::ParticleSystem* particle = particle_.Get()) particle->Play();
    if (engine::BoxCollider* collider = boxCollider_.Get()) collider->SetEnabled(true);
}

void GayserController::StopParticle() {
    if (stop) return;
    engine::Tweens::DelayedCall(*this, stopTime, [this] { PlayParticle(); }).Unscaled();
    if (engine::ParticleSystem* particle = particle_.Get()) particle->Stop();
    if (engine::BoxCollider* collider = boxCollider_.Get()) collider->SetEnabled(false);
}

void GayserController::FindParts() {
    // A part already found is kept, so CloseGayser can run before the first frame and the later
    // lookup repeats no successful search.
    if (particle_ == nullptr) particle_ = Owner().GetComponentInChildren<engine::ParticleSystem>();
    if (boxCollider_ == nullptr) boxCollider_ = Owner().GetComponent<engine::BoxCollider>();
}

void GayserController::CloseGayser() {
    FindParts();
    engine::Tweens::KillTarget(Owner());
    if (engine::ParticleSystem* particle = particle_.Get()) particle->Stop();
    if (engine::BoxCollider* collider = boxCollider_.Get()) collider->SetEnabled(false);
    // Both timer callbacks test this flag first, so one that still fires neither restarts the
    // spout nor books another call.
    stop = true;
}
