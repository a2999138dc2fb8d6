#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace UI {

// The HUD's goodness bar: with a devil goal the angel and demon icons swap places and both
// bars flip, so the chosen side is always on top.
class BarController : public engine::Component {
public:
    engine::Ref<engine::Image> blueBar;
    engine::Ref<engine::Image> redBar;
    engine::Ref<engine::RectTransform> angelIcon;
    engine::Ref<engine::RectTransform> demonIcon;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Places icons and bars for the current level's goal (no goal reads as angel).
    void UpdateBars();

    // Whether the bars are shown flipped for a devil goal.
    bool IsReversed() const { return reversed_; }

private:
    void OnLevelChanged(int32_t level);
    void OnWallTriggered(bool isGood);

    engine::Vector2 _upIconPosition;
    engine::Vector2 _downIconPosition;
    engine::Vector3 _barStartScale{1, 1, 1};
    engine::Vector3 _barStartScaleReversed{1, -1, 1};
    bool captured_ = false;
    bool reversed_ = false;
};

} // namespace UI
