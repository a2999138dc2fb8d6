#pragma once

#include "engine/ui/Button.h"
#include "foundation/widgets/PressFeel.h"

namespace Pellarin::UI::Widgets {

// A button with our press feel: it shrinks to PressScaleFactor of its size while held and eases
// back, and shows the disabled sprite of its sprite states while disabled, else the sprite it
// had at creation. The toolkit's tints, swaps and triggers never apply to it.
class GenericButton : public engine::Button {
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
