/*
 * Plays a list of number sprites from back to front, then an optional final sprite, scaling and
 * fading each one. Update derives the current stage from the elapsed game time in each frame, so a
 * long frame lands on the right sprite instead of delaying the sequence. StartCountdown shows the
 * object and stamps the start time; a negative start time means idle and makes Update return at
 * once.
 */
#include "foundation/widgets/CountdownImageWidget.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

void CountdownImageWidget::OnCreate() {
    image_ = engine::Ref<engine::Image>(Owner().GetComponent<engine::Image>());
    Owner().SetActive(false);
}

void CountdownImageWidget::StartCountdown(bool waitFinalSprite) {
    waitFinalSprite_ = waitFinalSprite;
    Owner().SetActive(true);
    countdownStartTime_ = engine::Time::GameTime();
    const int count = static_cast<int>(numberSprites.size());
    stageCount_ = count + (finalSprite.Get() != nullptr ? 1 : 0);
    // Three numbers at 0.75 seconds take 2.25 seconds; a final sprite of 0.75 seconds makes the
    // total 3.
    countdownTotalDuration_ = numberDuration * static_cast<float>(count);
    if (finalSprite.Get() != nullptr) countdownTotalDuration_ += finalSpriteDuration;
}

void CountdownImageWidget::Update() {
    if (countdownStartTime_ < 0.0f) return;
    const float elapsed = engine::Time::GameTime() - countdownStartTime_;
    const int count = static_cast<int>(numberSprites.size());
    // Non-positive durations skip their stage rather than divide by zero.
    const int index = numberDuration > 0.0f ? engine::FloorToInt(elapsed / numberDuration) : count;
    if (index >= 0 && index < count) {
        // With three sprites of 0.75 seconds, 1.6 seconds elapsed gives index 2 and so element 0,
        // the last number shown.
        ShowSprite(numberSprites[static_cast<size_t>(count - 1 - index)].Get());
        // Progress restarts at 0 for each sprite: 1.6 seconds is 0.1 into the third stage, about
        // 0.13 of its time.
        Animate(engine::Clamp01((elapsed - static_cast<float>(index) * numberDuration) / numberDuration));
    } else if (finalSprite.Get() != nullptr) {
        // The sprite on the image serves as the record that the final stage has begun. This test
        // must precede ShowSprite, which makes it false for the following frames.
        if (image_->GetSprite() != finalSprite.Get() && !waitFinalSprite_) OnCountdownFinished.Raise();
        ShowSprite(finalSprite.Get());
        const float sinceFinal = elapsed - static_cast<float>(count) * numberDuration;
        Animate(finalSpriteDuration > 0.0f ? engine::Clamp01(sinceFinal / finalSpriteDuration) : 1.0f);
    }
    if (elapsed > countdownTotalDuration_) {
        // Going idle before the event means IsPlaying already returns false inside a handler.
        countdownStartTime_ = -1.0f;
        if (waitFinalSprite_) OnCountdownFinished.Raise();
        Owner().SetActive(false);
    }
}

// The early return avoids setting and resizing the same sprite again in every frame of its stage.
void CountdownImageWidget::ShowSprite(engine::Sprite* sprite) {
    if (image_->GetSprite() == sprite) return;
    image_->SetSprite(sprite);
    image_->SetNativeSize();
}

void CountdownImageWidget::Animate(float progress) {
    // With endScale 1.5 and endAlpha 0, a curve value of 0.5 gives scale 1.25 and alpha 0.5. Only
    // alpha is replaced, so the image keeps its tint.
    const float scale = engine::Lerp(1.0f, endScale, scaleAnimationCurve.Evaluate(progress));
    image_->Owner().SetLocalScale(engine::Vector3(scale, scale, scale));
    engine::Color color = image_->GetColor();
    color.a = engine::Lerp(1.0f, endAlpha, alphaAnimationCurve.Evaluate(progress));
    image_->SetColor(color);
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::CountdownImageWidget, "Pellarin.UI.Widgets.CountdownImageWidget", engine::Component,
            FIELD(numberSprites), FIELD(finalSprite), FIELD(scaleAnimationCurve), FIELD(alphaAnimationCurve),
            FIELD(endScale), FIELD(endAlpha), FIELD(numberDuration), FIELD(finalSpriteDuration));
