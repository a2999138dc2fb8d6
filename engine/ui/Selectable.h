#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <vector>

namespace engine {

class Graphic;
class Image;
class Sprite;

// The look of a control follows one of these states. The numbers are stable: code compares
// them and content stores them.
enum class SelectionState {
    Normal = 0,
    Highlighted = 1, // a mouse pointer is over it
    Pressed = 2,     // a pointer that went down on it is still held
    Selected = 3,    // the event system's selection (after a press, until something else is)
    Disabled = 4,    // not interactable: its own flag or a canvas group above
};

// How the base state transition shows a state on the target graphic.
enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };

// Tints per state, multiplied into the target graphic's own colour (times colorMultiplier).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

// Sprites the target image shows per state; an empty slot shows the image's own sprite.
struct SpriteState {
    Asset<Sprite> highlightedSprite;
    Asset<Sprite> pressedSprite;
    Asset<Sprite> selectedSprite;
    Asset<Sprite> disabledSprite;
};

// Animator trigger names per state.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// A control with selection states (buttons, toggles). The state is worked out from its
// interactable flag and every canvas group above it (CanvasGroup::InteractableAt), the pointers
// pressed on it, the event system's selection and the mouse over it, in that priority:
// disabled, pressed, selected, highlighted, normal.
//
// Whenever the state changes, DoStateTransition(state, instant) is called: on pointer events,
// selection changes, SetInteractable, once per frame (AfterUpdate, which sees canvas groups
// that changed), instantly when enabled and back to normal instantly when disabled. The base
// transition shows the state on the target graphic (the `targetGraphic` field, else the
// graphic on the same object):
//   ColorTint   the graphic's colour becomes its own colour x the state's tint x the
//               multiplier (the tint applies at once). A colour code writes in between
//               becomes its own colour.
//   SpriteSwap  the target image shows the state's sprite slot, or its own sprite when the slot
//               is empty. A sprite code sets in between becomes its own sprite.
//   Animation   the state's trigger, set on the Animator of the same object (the other
//               states' triggers reset); LastTrigger() names it, with or without an animator.
// An override that does not call the base shows nothing of that.
//
// A pointer going down on an interactable control selects its object (EventSystem::SetSelected).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // Its own flag only; IsInteractable also asks the canvas groups.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above.
    bool IsInteractable() const;

    // The state the control is in now (worked out at the call).
    SelectionState CurrentState() const;
    // The state last passed to DoStateTransition.
    SelectionState ShownState() const { return shown_; }
    bool IsPressed() const { return !pressedBy_.empty(); }
    bool IsHighlighted() const { return mouseOver_; }

    // Makes this object the event system's selection.
    void Select();

    // The graphic the transitions act on: the field, else the graphic on this object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image (the one sprite swaps act on), else null.
    Image* TargetImage() const;

    // The trigger the last Animation transition fired ("" before any).
    const std::string& LastTrigger() const { return lastTrigger_; }

    // Pointer handling; subclasses extend these and call the base.
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

    // Content values. Write `interactable` through SetInteractable so the state follows at once.
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;

protected:
    // Shows `state`; `instant` when no easing should be seen (enable, disable). Called only on a
    // change. Overrides may skip the base to take over the look entirely.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Works the state out and calls DoStateTransition when it differs from the shown one.
    void EvaluateAndTransition(bool instant = false);

private:
    void ApplyTint(Color tint);
    void ApplySprite(Sprite* slot);
    void FireTrigger(const std::string& trigger);

    std::vector<int> pressedBy_; // pointer ids held down on it
    // The groups' answer, as of a group epoch and a transform stamp.
    mutable uint64_t groupsSeen_ = 0, stampSeen_ = 0;
    mutable bool groupsInteractable_ = true;
    bool mouseOver_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool hasShown_ = false;
    std::string lastTrigger_;
    // What the base transition put on the graphic, to tell its own values from ours.
    Color ownColor_ = Color::White();
    Color writtenColor_ = Color::White();
    bool tinted_ = false;
    Sprite* ownSprite_ = nullptr;
    Sprite* writtenSprite_ = nullptr;
};

} // namespace engine
