/*
 * Plays a burst of one randomly chosen emoji on the particle system of its own object. OnCreate
 * looks up the system and its shared material once, and the two public play methods differ only in
 * the list they hand to PlayFeedback. That method checks the setup, clears a running burst, swaps
 * the texture and starts the system.
 */
#include "foundation/widgets/EmojiFeedbackWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

void EmojiFeedbackWidget::OnCreate() {
    // A missing system or renderer leaves null pointers here without an error; PlayFeedback throws
    // on them at the first attempt to play.
    particleSystem_ = Owner().GetComponent<engine::ParticleSystem>();
    engine::ParticleSystemRenderer* renderer = particleSystem_ != nullptr ? particleSystem_->Renderer() : nullptr;
    particleMaterial_ = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void EmojiFeedbackWidget::OnEnable() {
    if (!playOnEnable) return;
    if (awakeFeedback == Feedback::Negative) PlayNegativeFeedback();
    else PlayPositiveFeedback();
}

void EmojiFeedbackWidget::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) PlayPositiveFeedback();
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) PlayNegativeFeedback();
}

void EmojiFeedbackWidget::PlayPositiveFeedback() { PlayFeedback(positiveEmojis, "positive"); }
void EmojiFeedbackWidget::PlayNegativeFeedback() { PlayFeedback(negativeEmojis, "negative"); }

void EmojiFeedbackWidget::PlayFeedback(const std::vector<engine::Asset<engine::Texture>>& emojis, const char* kind) {
    if (particleSystem_ == nullptr)
        throw engine::ReferenceError(fmt::format("EmojiFeedbackWidget: no particle system on '{}'", Owner().Name()));
    if (particleMaterial_ == nullptr)
        throw engine::ReferenceError(fmt::format("EmojiFeedbackWidget: no particle material on '{}'", Owner().Name()));
    // Checked before the running burst is stopped, so an empty list throws and leaves the current
    // effect untouched.
    if (emojis.empty())
        throw engine::ContentError(fmt::format("EmojiFeedbackWidget: '{}' has no {} emojis", Owner().Name(), kind));
    // Particles already in the air draw with the same material, so without the clear they would
    // change to the new emoji in mid-flight.
    if (particleSystem_->IsPlaying())
        particleSystem_->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    // The result is used directly as an index, so it has to stay below the size: 0, 1 or 2 for
    // three emojis.
    int pick = engine::Random::Range(0, static_cast<int32_t>(emojis.size()));
    particleMaterial_->SetMainTexture(emojis[static_cast<size_t>(pick)].Get());
    particleSystem_->Play();
}

} // namespace Pellarin::UI::Widgets

ENGINE_ENUM(Pellarin::UI::Widgets::EmojiFeedbackWidget::Feedback, "Pellarin.UI.Widgets.EmojiFeedbackWidget.Feedback", Positive,
            Negative);
ENGINE_TYPE(Pellarin::UI::Widgets::EmojiFeedbackWidget, "Pellarin.UI.Widgets.EmojiFeedbackWidget", engine::Component,
            FIELD(positiveEmojis), FIELD(negativeEmojis), FIELD(playOnEnable), FIELD(awakeFeedback));
