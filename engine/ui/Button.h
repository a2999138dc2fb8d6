#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that raises onClick when a pointer goes up over the same button it went down on
// (the event system's click rule), while the button is active, enabled and interactable.
// Subclasses extend the press handling by overriding OnPointerDown (calling the base keeps the
// pressed state) or the click by overriding OnPointerClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;

    // A direct tap for tests and tools: down, up and click through the event system, as a
    // pointer over the button's centre would (no ray cast).
    void Tap();

    // Raised on every click; content binds methods to it.
    Event<> onClick;

protected:
    // Raises onClick when the button can be clicked; what OnPointerClick runs.
    void Press();
};

} // namespace engine
