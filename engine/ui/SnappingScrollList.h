#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Object;
class RectTransform;

// A list of panels that always comes to rest on one panel. The panels are the active children of
// `content`, in sibling order; the list places panel i at i * PanelStep() along its axis (to the
// right, or downward when vertical) and shows panel i by moving the content to -i * step (or
// +i * step when vertical). The step is `panelStep`, or the list's own rectangle's width (height)
// when that is 0.
//
// A drag moves the content with the pointer (within the first and last panel); at the release
// the list goes one panel on when the pointer travelled at least swipeThreshold pixels from the
// press against the axis (leftward, or upward when vertical), one back when it travelled that far
// along it, and otherwise back to the panel it was on. Going to a panel takes
// transitionDuration seconds of unscaled time with an ease-out, or happens at once. When the list
// comes to rest on a panel other than the current one, the current panel changes and
// onPanelChanged is raised with its index.
//
// The pagination object is the caller's to place; when its children carry toggles, toggle i is
// on exactly while panel i is current (without their events).
class SnappingScrollList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int PanelCount() const;
    // The panel the list rests on (or last rested on, while moving).
    int CurrentPanel() const { return current_; }
    // The panel it is going to; the current one when at rest.
    int TargetPanel() const { return target_; }
    bool IsMoving() const { return moving_; }
    bool IsDragging() const { return dragging_; }
    float PanelStep() const;

    // ArgumentError when the index is not a panel's.
    void GoToPanel(int index, bool instant = false);
    // One panel on or back, staying within the panels; nothing when there are none.
    void NextPanel();
    void PreviousPanel();

    Object* Pagination() const;
    void SetPagination(Object* object);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    // Places new panels and runs the transition, after the frame's updates.
    void AfterUpdate() override;

    Ref<RectTransform> content;
    bool vertical = false;
    float panelStep = 0;          // 0: the list's own width (height when vertical)
    float swipeThreshold = 100;   // screen pixels from the press
    float transitionDuration = 0.25f;
    int startingPanel = 0;
    Ref<Object> pagination;
    Event<int> onPanelChanged;

private:
    // The content position along the axis that shows panel `index`.
    float PositionOf(int index) const;
    float ContentPosition() const;
    void SetContentPosition(float value);
    void PlacePanels();
    void Settle();
    void ShowPagination();

    int current_ = 0;
    int target_ = 0;
    int placedCount_ = -1;
    float placedStep_ = 0;
    bool started_ = false;
    bool moving_ = false;
    bool dragging_ = false;
    int dragPointer_ = 0;
    float from_ = 0;
    float elapsed_ = 0;
    float pointerStart_ = 0;
    float contentStart_ = 0;
};

} // namespace engine
