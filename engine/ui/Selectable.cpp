/*
 * Works out one selection state for a control and shows it as a tint, a sprite or an animator
 * trigger. Pointer, selection and enable callbacks record what they must and then call
 * EvaluateAndTransition, which compares CurrentState with shown_ and calls DoStateTransition on a
 * difference. AfterUpdate runs the same check each frame to catch changes that come with no
 * callback, such as a canvas group switched off above. The tint and sprite paths remember both the
 * graphic's own value and the one last written, so that effects never pile up and values set by
 * other code survive.
 */
#include "engine/ui/Selectable.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Sprite.h" // Asset<Sprite> fields need the complete type
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    // The own flag is tested first and is not part of the cache, which holds the groups' answer
    // alone.
    if (!interactable) return false;
    // Asked every frame by every selectable: the walk up the groups only when one of them, or
    // the place in the hierarchy, may have changed.
    const uint64_t groups = CanvasGroup::Epoch();
    const uint64_t stamp = Owner().TransformStamp();
    // Either counter moving makes the cached answer stale: a group may have changed, or this
    // object may now sit under other groups.
    if (groups != groupsSeen_ || stamp != stampSeen_) {
        groupsInteractable_ = CanvasGroup::InteractableAt(Owner());
        groupsSeen_ = groups;
        stampSeen_ = stamp;
    }
    return groupsInteractable_;
}

SelectionState Selectable::CurrentState() const {
    // The order of these tests is the priority. A control that is held, selected and hovered reads
    // Pressed; after the release it reads Selected, and Highlighted only once something else is
    // selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    // Engine::Exists comes first so that the event system is not asked when there is no engine.
    if (Engine::Exists() && EventSystem::CurrentSelected() == &Owner()) return SelectionState::Selected;
    if (mouseOver_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelected(&Owner());
}

Graphic* Selectable::TargetGraphic() const {
    // Looked up at each call, so a graphic added to or removed from the object later is noticed.
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return Owner().GetComponent<Graphic>();
}

Image* Selectable::TargetImage() const { return dynamic_cast<Image*>(TargetGraphic()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (graphic == targetGraphic.Get()) return;
    targetGraphic = graphic;
    // The remembered colour and sprite belong to the previous graphic. Forgetting them makes the
    // next transition capture the new graphic's values as its own.
    tinted_ = false;
    writtenSprite_ = nullptr;
    // Called directly because the state has not changed, so EvaluateAndTransition would return
    // without touching the new graphic.
    if (IsActiveAndEnabled()) DoStateTransition(shown_, true);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    // The id is recorded once, and even while the control is not interactable: if it becomes
    // interactable with the pointer still down, it shows Pressed.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), data.pointerId) == pressedBy_.end())
        pressedBy_.push_back(data.pointerId);
    if (IsInteractable() && EventSystem::CurrentSelected() != &Owner()) EventSystem::SetSelected(&Owner());
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Removes this pointer only. With two fingers down, lifting one leaves the control pressed; an
    // id that is not listed changes nothing.
    std::erase(pressedBy_, data.pointerId);
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData& data) {
    // Only a mouse can hover; a touch entering or leaving does not affect mouseOver_.
    if (!data.isMouse) return;
    mouseOver_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& data) {
    if (!data.isMouse) return;
    mouseOver_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() { EvaluateAndTransition(); }

void Selectable::OnDeselect() { EvaluateAndTransition(); }

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // Whatever was held or hovered is forgotten; the look goes back to normal at once.
    pressedBy_.clear();
    mouseOver_ = false;
    // Bypasses EvaluateAndTransition, since CurrentState may still answer Selected or Disabled
    // here and the look must be Normal. A control that has never shown a state gets its first one
    // now.
    if (shown_ != SelectionState::Normal || !hasShown_) {
        shown_ = SelectionState::Normal;
        hasShown_ = true;
        DoStateTransition(SelectionState::Normal, true);
    }
}

void Selectable::AfterUpdate() { EvaluateAndTransition(); }

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentState();
    // Until hasShown_ is set, shown_ is only a default, so the first evaluation goes through even
    // for Normal.
    if (hasShown_ && state == shown_) return;
    // Stored before the call, so an override that reads ShownState sees the new state, and a
    // nested evaluation that finds the same state stops above.
    shown_ = state;
    hasShown_ = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
    switch (transition) {
    case SelectableTransition::None:
        return;
    case SelectableTransition::ColorTint: {
        Color tint = colors.normalColor;
        switch (state) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
        }
        ApplyTint(tint * colors.colorMultiplier);
        return;
    }
    case SelectableTransition::SpriteSwap: {
        Sprite* slot = nullptr;
        switch (state) {
        // Normal has no slot: the null pointer makes ApplySprite put the image's own sprite back.
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: slot = spriteState.highlightedSprite.Get(); break;
        case SelectionState::Pressed: slot = spriteState.pressedSprite.Get(); break;
        case SelectionState::Selected: slot = spriteState.selectedSprite.Get(); break;
        case SelectionState::Disabled: slot = spriteState.disabledSprite.Get(); break;
        }
        ApplySprite(slot);
        return;
    }
    case SelectableTransition::Animation: {
        const AnimationTriggers& t = animationTriggers;
        switch (state) {
        // The name is stored before FireTrigger, which may give up, so LastTrigger is right
        // without an animator too.
        case SelectionState::Normal: lastTrigger_ = t.normalTrigger; break;
        case SelectionState::Highlighted: lastTrigger_ = t.highlightedTrigger; break;
        case SelectionState::Pressed: lastTrigger_ = t.pressedTrigger; break;
        case SelectionState::Selected: lastTrigger_ = t.selectedTrigger; break;
        case SelectionState::Disabled: lastTrigger_ = t.disabledTrigger; break;
        }
        FireTrigger(lastTrigger_);
        return;
    }
    }
}

void Selectable::FireTrigger(const std::string& trigger) {
    Animator* animator = Owner().GetComponent<Animator>();
    if (animator == nullptr || !animator->IsActiveAndEnabled() || animator->Controller() == nullptr || trigger.empty())
        return;
    // Only the newest state's trigger may wait for its transition.
    const AnimationTriggers& t = animationTriggers;
    for (const std::string* other : {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger,
                                     &t.disabledTrigger}) {
        if (!other->empty() && animator->HasParameter(*other)) animator->ResetTrigger(*other);
    }
    // Must follow the loop, which resets this trigger along with the others.
    animator->SetTrigger(trigger);
}

void Selectable::ApplyTint(Color tint) {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    const Color current = graphic->GetColor();
    // If the graphic still has the colour written last time, ownColor_ stays the base. Own red 0.5
    // under a pressed tint of 0.78 is written as 0.39; back at a tint of 1 it becomes 0.5 again,
    // where multiplying the current colour would leave it at 0.39.
    if (!tinted_ || !(current == writtenColor_)) ownColor_ = current; // code wrote its own colour meanwhile
    const Color tinted(ownColor_.r * tint.r, ownColor_.g * tint.g, ownColor_.b * tint.b, ownColor_.a * tint.a);
    graphic->SetColor(tinted);
    // Read back rather than copied from tinted, so the next comparison is against what the graphic
    // itself reports.
    writtenColor_ = graphic->GetColor();
    tinted_ = true;
}

void Selectable::ApplySprite(Sprite* slot) {
    Image* image = TargetImage();
    if (image == nullptr) return;
    // A sprite set from code since our last swap is the image's own from now on.
    if (writtenSprite_ != nullptr && image->GetSprite() != writtenSprite_) writtenSprite_ = nullptr;
    if (slot != nullptr) {
        // Captured only when no swap is in place. Going from Highlighted to Pressed must not take
        // the highlighted sprite for the image's own.
        if (writtenSprite_ == nullptr) ownSprite_ = image->GetSprite();
        image->SetSprite(slot);
        writtenSprite_ = slot;
    } else if (writtenSprite_ != nullptr) {
        image->SetSprite(ownSprite_);
        writtenSprite_ = nullptr;
    }
}

} // namespace engine

ENGINE_ENUM(engine::SelectionState, "Engine.SelectionState", Normal, Highlighted, Pressed, Selected, Disabled);
ENGINE_ENUM(engine::SelectableTransition, "Engine.SelectableTransition", None, ColorTint, SpriteSwap, Animation);
ENGINE_RECORD(engine::ColorBlock, "Engine.ColorBlock", FIELD(normalColor), FIELD(highlightedColor),
              FIELD(pressedColor), FIELD(selectedColor), FIELD(disabledColor), FIELD(colorMultiplier));
ENGINE_RECORD(engine::SpriteState, "Engine.SpriteState", FIELD(highlightedSprite), FIELD(pressedSprite),
              FIELD(selectedSprite), FIELD(disabledSprite));
ENGINE_RECORD(engine::AnimationTriggers, "Engine.AnimationTriggers", FIELD(normalTrigger), FIELD(highlightedTrigger),
              FIELD(pressedTrigger), FIELD(selectedTrigger), FIELD(disabledTrigger));
// Only the content fields are registered; held pointers, the shown state and the captured colour
// and sprite are runtime state.
ENGINE_TYPE(engine::Selectable, "Engine.Selectable", engine::Component, FIELD(interactable), FIELD(transition),
            FIELD(targetGraphic), FIELD(colors), FIELD(spriteState), FIELD(animationTriggers));
