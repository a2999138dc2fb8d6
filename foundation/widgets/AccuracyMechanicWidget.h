#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Pellarin::UI::Widgets {

class GradientColorImage;

// A timing game on a bar: a pin sweeps across the bar and back, a coloured correct area sits
// on it, and each tap (the first mouse button or a touch going down) is scored by how close
// the pin was to the area's centre, 0 to 1. Positions along the bar are fractions 0..1.
//
// The bar is optional (the pin then stays at the centre and nothing is painted); a missing pin
// is a ReferenceError each frame. A `pinLoopDuration` that is not positive parks the pin at the
// bar's left edge.
class AccuracyMechanicWidget : public engine::Component {
public:
    // Centres the area at `position` (clamped to 0..1) scaled into the part of the bar where the
    // whole area fits, then repaints the bar.
    void SetCorrectAreaPosition(float position);
    void SetRandomCorrectAreaPosition();
    // Pushes the colours and the area to the bar; nothing without a bar.
    void UpdateGradientColorImage();

    // The score of a tap with the pin at `factor` along the bar, with the current area.
    float ScoreAt(float factor) const;

    void OnEnable() override;
    void Update() override;

    // The pin's position along the bar in the last frame, 0..1.
    float LastMovementFactor() const { return lastMovementFactor_; }
    float PinMovementTime() const { return pinMovementTime_; }

    engine::Event<float> OnUserClicked;

    engine::Ref<GradientColorImage> gradientColorImage;
    engine::Ref<engine::Image> pinImage;
    engine::Color falseAreaColor{0.96f, 0.65f, 0.13f, 1.0f};
    engine::Color correctAreaColor{0.56f, 0.83f, 0.16f, 1.0f};
    float correctAreaPosition = 0.5f;
    float correctAreaWidth = 0.25f;
    float correctAreaSolidifyFactor = 0.0f; // share of the score curve that counts as a full hit
    float pinLoopDuration = 2.0f;           // across and back
    bool autoRandomPosition = false;

private:
    void MovePin();
    void CheckTap();

    float pinMovementTime_ = 0.0f;
    float lastMovementFactor_ = 0.0f;
};

} // namespace Pellarin::UI::Widgets
