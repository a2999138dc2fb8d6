#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace engine {

// A moving shine across a graphic, as state: its location along the graphic in [0, 1] (written
// values are clamped, so a "hidden" -1 rests at 0), its width and whether it plays.
class ShineEffect : public Component {
public:
    float Location() const { return location; }
    void SetLocation(float value);
    float Width() const { return width; }
    void SetWidth(float value);

    float location = 0.0f;
    float width = 0.25f;
};

// A sliced image filled in one direction: the nine-slice geometry laid over the filled part of
// the rectangle only, so the borders keep their size as the bar grows.
class SlicedFillImage : public Image {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    // The filled part of the local rectangle.
    engine::Rect FilledRect();

    Direction direction = Direction::LeftToRight;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;
};

} // namespace engine
