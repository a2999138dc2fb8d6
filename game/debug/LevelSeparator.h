#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Image;
}

// A level bar's separator: a filled image. Nothing in the game uses it.
class LevelSeparator : public engine::Component {
public:
    engine::Ref<engine::Image> separatorImage;

    void SetFill(float fill);
    // Fills to 1 over `duration` seconds, then calls onComplete (when given). The tween is the
    // image's, so it ends with it.
    void DoFill(float duration, std::function<void()> onComplete);
    void SetColor(engine::Color color);

private:
    engine::Image& Image() const;
};
