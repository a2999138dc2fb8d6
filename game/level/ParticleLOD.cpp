/*
 * Holds back a particle effect until the game camera is near, then starts it once. OnFirstFrame
 * finds the particle system and its renderer and hides both; Update measures the distance at
 * intervals and starts them. The flag enabled_ means that testing is over, not that the effect is
 * visible: it is also set on errors and on light devices.
 */
#include "game/level/ParticleLOD.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraController.h"
#include "game/flow/GameManager.h"

ENGINE_TYPE(ParticleLOD, "ParticleLOD", engine::Component, FIELD(loadDistance));

engine::Object* ParticleLOD::GameCamera() {
    const CameraController* rig = CameraController::Rig();
    if (rig == nullptr) return nullptr;
    engine::VirtualCamera* camera = rig->gameCamera.Get();
    return camera != nullptr ? &camera->Owner() : nullptr;
}

void ParticleLOD::OnFirstFrame() {
    particleSystem_ = Owner().GetComponent<engine::ParticleSystem>();
    particleSystemRenderer_ = Owner().GetComponent<engine::ParticleSystemRenderer>();
    if (particleSystem_ == nullptr || particleSystemRenderer_ == nullptr) {
        engine::Log::Error("{}: needs a particle system and its renderer on its object; the effect stays as it is",
                           Describe());
        // Ends the tests without touching whichever component does exist.
        enabled_ = true;
        return;
    }
    particleSystemRenderer_->SetEnabled(false);
    camera_ = GameCamera();
    // The upper bound is exclusive, giving 6 to 9. It must stay above zero, as Update divides by
    // it.
    frame_ = engine::Random::Range(6, 10);
    particleSystem_->Stop();
    // Set after the effect was stopped and hidden, so it stays that way.
    if (GameManager::IsLightDevice()) enabled_ = true;
}

void ParticleLOD::Update() {
    if (enabled_) return;
    // With an interval of 7 the test runs on frames 7, 14, 21 and so on.
    if (engine::Time::FrameCount() % frame_ != 0) return;
    // Stages can be built before the rig exists (tools, tests): look again at each test.
    if (camera_ == nullptr) camera_ = GameCamera();
    const engine::Object* camera = camera_.Get();
    if (camera == nullptr) return;
    // At exactly loadDistance the effect still waits.
    if (engine::Vector3::Distance(camera->Position(), Owner().Position()) >= loadDistance) return;
    engine::ParticleSystem* effect = particleSystem_.Get();
    engine::ParticleSystemRenderer* renderer = particleSystemRenderer_.Get();
    // Both were on this object; they go only with it, unless removed on their own.
    if (effect == nullptr || renderer == nullptr) {
        enabled_ = true;
        return;
    }
    renderer->SetEnabled(true);
    effect->Play();
    enabled_ = true;
}
