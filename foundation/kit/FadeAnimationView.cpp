/*
 * Takes the element's authored colour once, then sets or tweens alpha as a multiple of it.
 * InitializeInternal fills the cached handles and that colour; RewindInternal and PlayInternal
 * both read it through StartAlpha, which throws when there is none, so initialisation has to come
 * first.
 */
#include "foundation/kit/FadeAnimationView.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Orvane::Kit {

void FadeAnimationView::InitializeInternal() {
    image_.Initialize(Owner());
    text_.Initialize(Owner());
    canvasGroup_.Initialize(Owner());
    // Without this, initialising again after a rewind to alpha 0 would take 0 as the base, and the
    // element could not fade back in.
    if (startValue_.has_value()) return;
    if (engine::Image* image = image_.Value()) {
        startValue_ = image->GetColor();
    } else if (engine::Label* text = text_.Value()) {
        startValue_ = text->GetColor();
    } else if (engine::CanvasGroup* group = canvasGroup_.Value()) {
        // A group supplies no colour, so only the alpha counts here.
        startValue_ = engine::Color(0, 0, 0, group->Alpha());
    }
}

float FadeAnimationView::StartAlpha() const {
    if (!startValue_.has_value()) {
        throw engine::StateError(Describe() + " has no start colour: its object has no label, image or canvas group");
    }
    return startValue_->a;
}

void FadeAnimationView::RewindInternal() {
    const float alpha = StartAlpha() * from;
    engine::Color color = *startValue_;
    color.a = alpha;
    if (engine::Label* text = text_.Value()) {
        text->SetColor(color);
    } else if (engine::Image* image = image_.Value()) {
        image->SetColor(color);
    } else if (engine::CanvasGroup* group = canvasGroup_.Value()) {
        group->SetAlpha(alpha);
    }
}

engine::Tween FadeAnimationView::PlayInternal(bool forward) {
    // With an authored alpha of 0.8 and `to` at 0.5, a forward play ends at 0.4.
    const float alpha = StartAlpha() * (forward ? to : from);
    engine::AlphaTarget* target = nullptr;
    if (engine::Label* text = text_.Value()) {
        target = text;
    } else if (engine::Image* image = image_.Value()) {
        target = image;
    } else if (engine::CanvasGroup* group = canvasGroup_.Value()) {
        target = group;
    }
    // Reached when the component was destroyed after its colour was taken: the handles read as
    // empty while startValue_ is still set.
    if (target == nullptr) throw engine::ReferenceError(Describe() + ": the faded element is gone");
    return engine::Tweens::Fade(*target, alpha, duration);
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::FadeAnimationView, "Orvane.Kit.FadeAnimationView", Orvane::Kit::AbstractAnimationView,
            FIELD(from), FIELD(to));
