/*
 * Wraps Tweens::Fade so that widgets can start their alpha tweens through one shared helper.
 */
#include "foundation/widgets/Utilities.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

engine::Tween Utilities::DOColorAlpha(engine::Image& image, float alpha, float duration) {
    return engine::Tweens::Fade(image, alpha, duration);
}

} // namespace Pellarin::UI::Widgets
