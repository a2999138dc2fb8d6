#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Image;
class Sprite;
}

namespace Pellarin::UI::Widgets {

// A looping flip-book of sprites on the image of its object. It runs on real time, so it keeps
// turning while the game is paused.
class ImageSequenceWidget : public engine::Component {
public:
    void Play();
    // The sprite shown last stays.
    void Stop();
    bool IsPlaying() const { return isPlaying_; }

    void OnCreate() override;
    void OnEnable() override;
    void AfterUpdate() override;

    std::vector<engine::Asset<engine::Sprite>> spriteSet;
    bool playOnEnable = true;
    int framesPerSecond = 10;        // > 0
    float sequenceTimeScale = 1.0f;

private:
    bool isPlaying_ = false;
    engine::Image* image_ = nullptr;
    float totalPlayedTime_ = 0.0f;
    int currentSpriteIndex_ = -1;
};

} // namespace Pellarin::UI::Widgets
