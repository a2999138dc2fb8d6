#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace Pellarin::UI::Widgets {

// Small tween helpers shared by the widgets.
class Utilities {
public:
    // Tweens the image colour's alpha from its current value to `alpha`, keeping red, green and
    // blue. Bad durations throw ArgumentError, as every tween factory does.
    static engine::Tween DOColorAlpha(engine::Image& image, float alpha, float duration);
};

} // namespace Pellarin::UI::Widgets
