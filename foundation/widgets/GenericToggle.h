#pragma once

#include "engine/ui/Toggle.h"
#include "foundation/widgets/PressFeel.h"

namespace Pellarin::UI::Widgets {

// A toggle with the press feel of GenericButton: shrinks while held, the disabled sprite while
// disabled, else its creation sprite; no toolkit tints or swaps.
class GenericToggle : public engine::Toggle {
public:
    static constexpr float PressScaleFactor = 0.92f;

    void OnCreate() override;
    void Update() override;

    float TargetScaleFactor() const { return pressFeel_.TargetScaleFactor(); }
    float CurrentScaleFactor() const { return pressFeel_.CurrentScaleFactor(); }
    engine::Sprite* OriginalImageSprite() const { return pressFeel_.OriginalSprite(); }

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;
    // The per-frame step; subclasses add to it and call the base.
    virtual void Tick();

private:
    PressFeel pressFeel_;
};

} // namespace Pellarin::UI::Widgets
