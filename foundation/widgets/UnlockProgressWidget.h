#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Material;
class Sprite;
} // namespace engine

namespace Pellarin::UI::Widgets {

// The store's unlock progress bar: a filled image over a background and an optional "{n}%" text.
// With useTimedFill a new amount runs toward its target at timedFillSpeed (fill units per second
// of game time) in the late pass of each frame, and OnTimedFillFinished is raised on arrival.
class UnlockProgressWidget : public engine::Component {
public:
    // Ignored entirely when `fillAmount` is approximately the shown fill (no event follows).
    // Otherwise clamped to 0..1; shown at once unless timed fill is on and `instant` is false.
    // ArgumentError for NaN.
    void SetFill(float fillAmount, bool instant);
    // The fill image takes the sprite and the fill material learns its place in the atlas.
    void SetSprite(engine::Sprite* sprite);

    // The shown fill, 0..1.
    float FillAmount() const { return fillAmount; }
    // The fill image's own copy of its material, made on first use with the sprite's atlas
    // rectangle in "_SpriteRect"; null when the image has no material.
    engine::Material* FillImageMaterial();
    // Where the timed fill is heading (the shown fill when at rest).
    float TimedFillTargetAmount() const { return timedFillTargetAmount_; }

    void OnCreate() override;
    void AfterUpdate() override;

    // Content fields, set in the scenes.
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Label> progressText;
    bool useTimedFill = false;
    float timedFillSpeed = 1.0f;
    // The starting fill; afterwards the shown fill, changed through SetFill.
    float fillAmount = 0.0f;

    engine::Event<> OnTimedFillFinished;

private:
    void ApplyFill(float amount);
    void WriteSpriteRect(engine::Material& material) const;

    float timedFillTargetAmount_ = 0.0f;
    int timedFillDirectionSign_ = 0;
    engine::Material* fillImageMaterial_ = nullptr;
};

// The "{n}%" text of a fill: the largest integer not above fill x 100, in single precision.
int FillPercent(float fillAmount);

} // namespace Pellarin::UI::Widgets
