/*
 * Steps through a list of sprites in a loop while playing. Play only resets the state; AfterUpdate
 * does the showing, deriving the index from the played time and then advancing that time. Missing
 * image, sprites or a positive frame rate throw there, and only while playing.
 */
#include "foundation/widgets/ImageSequenceWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

void ImageSequenceWidget::OnCreate() {
    image_ = Owner().GetComponent<engine::Image>();
}

void ImageSequenceWidget::OnEnable() {
    if (playOnEnable) Play();
}

void ImageSequenceWidget::Play() {
    totalPlayedTime_ = 0.0f;
    // No sprite has index -1, so the next AfterUpdate sets the first sprite even if it was the
    // last one shown.
    currentSpriteIndex_ = -1;
    isPlaying_ = true;
}

void ImageSequenceWidget::Stop() {
    isPlaying_ = false;
}

void ImageSequenceWidget::AfterUpdate() {
    if (!isPlaying_) return;
    if (image_ == nullptr)
        throw engine::ReferenceError(fmt::format("ImageSequenceWidget: no image on '{}'", Owner().Name()));
    if (spriteSet.empty())
        throw engine::ContentError(fmt::format("ImageSequenceWidget: '{}' has no sprites", Owner().Name()));
    if (framesPerSecond <= 0)
        throw engine::ArgumentError(
            fmt::format("ImageSequenceWidget: framesPerSecond {} on '{}' is not positive", framesPerSecond, Owner().Name()));

    const int count = static_cast<int>(spriteSet.size());
    const float frameLength = 1.0f / static_cast<float>(framesPerSecond);
    // At 10 frames per second a frame lasts 0.1 s, so 0.25 s played gives index 2.
    const float frame = std::floor(totalPlayedTime_ / frameLength);
    // The played time stays in [0, period) unless the time scale is negative; keep the index valid.
    int index = frame < 0.0f ? 0 : (frame >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(frame));
    if (index != currentSpriteIndex_) {
        currentSpriteIndex_ = index;
        image_->SetSprite(spriteSet[static_cast<size_t>(index)].Get());
    }
    const float period = static_cast<float>(count) / static_cast<float>(framesPerSecond);
    // Advancing after the sprite is chosen lets the first update show sprite 0. The remainder
    // carries over the loop: four sprites at 10 per second have a period of 0.4, so 0.38 + 0.05
    // becomes about 0.03.
    totalPlayedTime_ = std::fmod(totalPlayedTime_ + engine::Time::UnscaledDeltaTime() * sequenceTimeScale, period);
    // A NaN would survive every later addition and stall the sequence, so it restarts from zero.
    if (!std::isfinite(totalPlayedTime_)) totalPlayedTime_ = 0.0f;
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::ImageSequenceWidget, "Pellarin.UI.Widgets.ImageSequenceWidget", engine::Component,
            FIELD(spriteSet), FIELD(playOnEnable), FIELD(framesPerSecond), FIELD(sequenceTimeScale));
