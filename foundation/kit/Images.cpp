#include "foundation/kit/Images.h"

#include "engine/ui/Graphic.h"

namespace Orvane::Kit {

void Images::SetAlpha(engine::Graphic& image, float a) {
    engine::Color color = image.GetColor();
    color.a = a;
    image.SetColor(color);
}

} // namespace Orvane::Kit
