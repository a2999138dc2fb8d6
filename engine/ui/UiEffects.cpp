/*
 * Limits the values of a shine component and draws a sliced image that fills by resizing its
 * rectangle, so the slices are laid out anew within the filled part.
 */
#include "engine/ui/UiEffects.h"

#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// NaN becomes 0; other values are clamped, so 1.4 gives 1.
void ShineEffect::SetLocation(float value) { location = std::isnan(value) ? 0.0f : Clamp01(value); }

void ShineEffect::SetWidth(float value) { width = std::isfinite(value) && value > 0 ? value : 0.0f; }

void SlicedFillImage::SetDirection(Direction value) {
    if (value == direction) return;
    direction = value;
    SetVerticesDirty();
}

engine::Rect SlicedFillImage::FilledRect() {
    engine::Rect r = GetRectTransform().LocalRect();
    float amount = FillAmount();
    switch (direction) {
    case Direction::LeftToRight: r.width *= amount; break;
    case Direction::RightToLeft:
        // Must precede the width change. With width 200 and amount 0.25, x moves by 150 and the
        // width becomes 50, keeping the right edge fixed.
        r.x += r.width * (1 - amount);
        r.width *= amount;
        break;
    case Direction::BottomToTop: r.height *= amount; break;
    case Direction::TopToBottom:
        r.y += r.height * (1 - amount);
        r.height *= amount;
        break;
    }
    return r;
}

void SlicedFillImage::OnPopulateMesh(VertexHelper& helper) {
    // An empty fill adds no geometry.
    if (FillAmount() <= 0) return;
    AddSliced(helper, FilledRect());
}

} // namespace engine

ENGINE_TYPE(engine::ShineEffect, "Engine.ShineEffect", engine::Component, FIELD(location), FIELD(width));
ENGINE_ENUM(engine::SlicedFillImage::Direction, "Engine.SlicedFillImage.Direction", LeftToRight, RightToLeft,
            BottomToTop, TopToBottom);
ENGINE_TYPE(engine::SlicedFillImage, "Engine.SlicedFillImage", engine::Image, FIELD(direction));
