#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/UiScaleAnimationView.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace Orvane::Kit {

// The kit's rewarded-video button. Ready: the video icon shows, no overlay, no spinner.
// Waiting: the disabled overlay and the spinner in their start states, no icon. Enabling picks
// the state from the SDK's answer (through OrvanePlumeMediator, which must exist); load
// reports switch between them, playing the overlay and spinner out before the icon shows.
// The button stays clickable in both states: the owning screen binds the click and decides
// what it does while no video is ready.
class RvButton : public engine::Component {
public:
    engine::Button* Button() const { return button.Get(); }
    engine::Image* RvIconImage() const { return rvIconImage.Get(); }
    // The caption; ReferenceError when the button has no label.
    void SetText(std::string caption);

    void OnEnable() override;
    void OnDisable() override;
    // What the SDK's load report runs while the button is enabled.
    void OnRewardedVideoLoaded(bool isRewardedVideoLoaded);

    // Content fields, set in the scenes.
    engine::Ref<FadeAnimationView> rvDisabledOverlay;
    engine::Ref<engine::Image> rvIconImage;
    engine::Ref<UiScaleAnimationView> rvSpinner;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Button> button;
    // Part of the layout only; the button's code leaves it alone.
    engine::Ref<engine::Image> currencyIcon;

private:
    void ShowWaiting();
};

} // namespace Orvane::Kit
