/*
 * Runs a group of particle systems from one timer: Play or OnEnable records the start time, and
 * AfterUpdate turns emission on after the delay and off after the duration. isPlayActive_ covers
 * the delay too, while isParticleEmitting_ covers the emission alone.
 */
#include "foundation/widgets/UIParticleEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace Pellarin::UI::Widgets {

void UIParticleEffect::OnCreate() {
    allParticleSystems_.clear();
    for (engine::ParticleSystem* system : Owner().GetComponentsInChildren<engine::ParticleSystem>())
        allParticleSystems_.emplace_back(system);
    isPlayActive_ = false;
    // Ends emission the systems may have begun on their own and gives both flags a known start.
    StopEmission();
}

void UIParticleEffect::OnEnable() {
    if (playOnEnable) {
        isPlayActive_ = true;
        playStartTime_ = engine::Time::GameTime();
    } else {
        isPlayActive_ = false;
        StopEmission();
    }
}

void UIParticleEffect::Play() {
    isPlayActive_ = true;
    playStartTime_ = engine::Time::GameTime();
}

void UIParticleEffect::Stop() {
    isPlayActive_ = false;
    StopEmission();
}

void UIParticleEffect::AfterUpdate() {
    if (!isPlayActive_) return;
    float elapsed = engine::Time::GameTime() - playStartTime_;
    // Start is tested before the end, so a long frame that passes both still starts and then stops
    // the emission. With delay 1 and duration 2 it emits from about 1 s to 3 s.
    if (elapsed >= playDelay && !isParticleEmitting_) StartEmission();
    if (playDuration > 0.0f && elapsed >= playDuration + playDelay) {
        isPlayActive_ = false;
        StopEmission();
    }
}

void UIParticleEffect::StartEmission() {
    isParticleEmitting_ = true;
    for (const auto& system : allParticleSystems_)
        if (system != nullptr) system->Play(true);
}

void UIParticleEffect::StopEmission() {
    isParticleEmitting_ = false;
    for (const auto& system : allParticleSystems_)
        if (system != nullptr) system->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::UIParticleEffect, "Pellarin.UI.Widgets.UIParticleEffect", engine::Component,
            FIELD(playOnEnable), FIELD(playDelay), FIELD(playDuration));
