#pragma once

#include "engine/core/Color.h"
#include "foundation/kit/AbstractAnimationView.h"

#include <optional>

namespace engine {
class CanvasGroup;
class Image;
class Label;
} // namespace engine

namespace Orvane::Kit {

// Fades the alpha of the element's label, image or canvas group (the first one present, in
// that order). `from` and `to` multiply the alpha the element had when the view first
// initialised, so an element authored half-transparent fades between 0 and one half, not 1.
//
// An object with none of the three has no start colour: Rewind and Play then throw StateError.
class FadeAnimationView : public AbstractAnimationView {
public:
    // The colour whose alpha `from` and `to` multiply; unset until the first Play or Rewind
    // (or when the object has nothing to fade).
    std::optional<engine::Color> StartValue() const { return startValue_; }

    // Alpha multipliers of the start state (and backward plays) and of forward plays.
    float from = 0.0f;
    float to = 1.0f;

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    engine::Tween PlayInternal(bool forward) override;

private:
    float StartAlpha() const;

    CachedComponentModel<engine::Image> image_;
    CachedComponentModel<engine::Label> text_;
    CachedComponentModel<engine::CanvasGroup> canvasGroup_;
    std::optional<engine::Color> startValue_;
};

} // namespace Orvane::Kit
