#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// A selectable with an on/off value. A click flips it (OnPointerClick, overridable: a subclass
// may act first and then call the base). onValueChanged is raised with the new value whenever
// the value changes, from a click or from code through SetIsOn; SetIsOnWithoutNotify changes it
// silently. The `graphic` (a check mark) is enabled while on and disabled while off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    // The graphic shown while on (may be null).
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* value);

    // Flips the value when the toggle is active, enabled and interactable.
    void OnPointerClick(PointerEventData& data) override;

    void OnAfterLoad() override;
    void OnEnable() override;

    // Content values. Code changes the value through SetIsOn (the event) or
    // SetIsOnWithoutNotify, never by writing isOn.
    bool isOn = true;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

protected:
    // Shows the value on the graphic.
    void ShowValue();
    // The toggle's own click handling: flips the value when it can be clicked.
    void InternalToggle();
};

} // namespace engine
