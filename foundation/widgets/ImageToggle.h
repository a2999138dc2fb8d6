#pragma once

#include "engine/ui/Toggle.h"
#include "foundation/widgets/PressFeel.h"

namespace Pellarin::UI::Widgets {

// A toggle that is its own image: the selected-sprite slot of its sprite states while on, its
// creation sprite while off (the disabled sprite while disabled, when set), with the press feel
// of GenericButton.
class ImageToggle : public engine::Toggle {
public:
    static constexpr float PressScaleFactor = 0.92f;

    void OnCreate() override;
    void Update() override;
    // Shows the sprite of the value it is about to take, then flips.
    void OnPointerClick(engine::PointerEventData& data) override;

    float TargetScaleFactor() const { return pressFeel_.TargetScaleFactor(); }
    float CurrentScaleFactor() const { return pressFeel_.CurrentScaleFactor(); }
    engine::Sprite* OriginalGraphicSprite() const { return pressFeel_.OriginalSprite(); }

    // Older scenes set this; nothing reads it.
    engine::Asset<engine::Sprite> asd;

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;
    virtual void Tick();

private:
    engine::Sprite* SpriteFor(bool on) const;

    PressFeel pressFeel_;
    // Copied from the selected slot at creation; kept for scenes that inspect it.
    engine::Sprite* uncheckedGraphicSprite_ = nullptr;
};

} // namespace Pellarin::UI::Widgets
