#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
}

namespace Pellarin::UI::Widgets {

// A ray burst that pops in by scale while its ray images keep turning, alternately
// counter-clockwise (even rays) and clockwise (odd rays).
class JapaneseSunPop : public engine::Component {
public:
    void PlayPop();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::CanvasGroup> parentCanvasGroup; // may be unset: no fading then
    std::vector<engine::Ref<engine::Image>> sunImages;
    bool playPopOnEnable = false;
    float popDuration = 0.3f;
    float turnSpeed = 10.0f; // degrees per second

    bool isPopAnimationActive = false;
    float popAnimationStartTime = 0.0f;
};

} // namespace Pellarin::UI::Widgets
