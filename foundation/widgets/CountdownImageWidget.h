#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Pellarin::UI::Widgets {

// A countdown of number sprites on the image of this widget's own object, each growing and
// fading over its time, optionally followed by a final sprite. The object is hidden until a
// start and hides itself when the sequence ends.
class CountdownImageWidget : public engine::Component {
public:
    // Shows the object and plays the sequence from the last number sprite to the first. With
    // waitFinalSprite the event comes at the very end, otherwise when the final sprite comes up
    // (and never, when there is no final sprite).
    void StartCountdown(bool waitFinalSprite);

    bool IsPlaying() const { return countdownStartTime_ >= 0.0f; }
    float CountdownTotalDuration() const { return countdownTotalDuration_; }

    void OnCreate() override;
    void Update() override;

    std::vector<engine::Asset<engine::Sprite>> numberSprites;
    engine::Asset<engine::Sprite> finalSprite;
    // Progress through one sprite's time (0..1) to a blend factor toward endScale / endAlpha.
    engine::Curve scaleAnimationCurve;
    engine::Curve alphaAnimationCurve;
    float endScale = 1.5f;
    float endAlpha = 0.0f;
    float numberDuration = 0.75f;
    float finalSpriteDuration = 0.75f;

    engine::Event<> OnCountdownFinished;

private:
    void ShowSprite(engine::Sprite* sprite);
    void Animate(float progress);

    engine::Ref<engine::Image> image_;
    bool waitFinalSprite_ = false;
    // Below 0 while idle.
    float countdownStartTime_ = -1.0f;
    float countdownTotalDuration_ = 0.0f;
    int stageCount_ = 0;
};

} // namespace Pellarin::UI::Widgets
