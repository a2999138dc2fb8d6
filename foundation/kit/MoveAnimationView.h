#pragma once

#include "engine/core/Vector2.h"
#include "foundation/kit/AbstractAnimationView.h"

namespace Orvane::Kit {

// Slides a UI rectangle in from one side of the screen to where the scene placed it, and out
// to a side. The off-screen places are one screen width (in pixels) left or right of the
// resting anchored position, measured when the view first initialises.
//
// Only Left and Right are supported; Top or Bottom makes the initialisation throw StateError.
class MoveAnimationView : public AbstractAnimationView {
public:
    enum class Directions { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    engine::Vector2 InPos() const { return inPos_; }
    engine::Vector2 OutPos() const { return outPos_; }
    engine::Vector2 CurrentPos() const { return currentPos_; }

    Directions inPosition = Directions::Left;
    Directions outPosition = Directions::Left;

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    engine::Tween PlayInternal(bool forward) override;

private:
    engine::Vector2 OffScreen(Directions direction) const;

    engine::Vector2 inPos_;
    engine::Vector2 outPos_;
    engine::Vector2 currentPos_;
};

} // namespace Orvane::Kit
