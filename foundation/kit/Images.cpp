/*
 * Hands the alpha to the graphic unchanged, with no clamping here.
 */
#include "foundation/kit/Images.h"

#include "engine/ui/Graphic.h"

namespace Orvane::Kit {

void Images::SetAlpha(engine::Graphic& image, float a) { image.SetAlpha(a); }

} // namespace Orvane::Kit
