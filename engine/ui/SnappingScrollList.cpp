/*
 * Lays panels out along one axis and moves their parent so that one of them is in view. GoToPanel
 * sets target_ and either jumps or starts a move, which AfterUpdate carries on frame by frame.
 * Both end in Settle, which makes the target current, updates the dots and raises the event. A
 * drag takes the content over from a running move and hands it back through GoToPanel at the
 * release. PlacePanels runs on enable and whenever the panel count or the step changes, and it
 * keeps both indices within the panels.
 */
#include "engine/ui/SnappingScrollList.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// Indices count active children only: with the second of three children inactive, the first is
// panel 0 and the third is panel 1. Null content has no panels.
template <typename F>
void ForEachPanel(const RectTransform* content, F&& visit) {
    if (content == nullptr) return;
    const Object& owner = content->Owner();
    int index = 0;
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        Object& child = owner.Child(i);
        if (!child.IsActiveSelf()) continue;
        visit(index++, child);
    }
}

// Expects t from 0 to 1: 0.5 gives 0.75. Beyond 1 the curve turns back, so AfterUpdate handles the
// end itself.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

} // namespace

int SnappingScrollList::PanelCount() const {
    int count = 0;
    ForEachPanel(content.Get(), [&](int, Object&) { ++count; });
    return count;
}

float SnappingScrollList::PanelStep() const {
    if (panelStep > 0) return panelStep;
    const RectTransform* own = Owner().GetComponent<RectTransform>();
    // Without a rectangle the step is 0 and all panels share one position.
    if (own == nullptr) return 0;
    return vertical ? own->Size().y : own->Size().x;
}

// The opposite sign of the offset PlacePanels gives the panel, so the two cancel out. With a step
// of 300, panel 2 sits at 600 and the content goes to -600; vertically the signs are swapped.
float SnappingScrollList::PositionOf(int index) const {
    const float along = static_cast<float>(index) * PanelStep();
    return vertical ? along : -along;
}

float SnappingScrollList::ContentPosition() const {
    const RectTransform* rect = content.Get();
    if (rect == nullptr) return 0;
    return vertical ? rect->AnchoredPosition().y : rect->AnchoredPosition().x;
}

void SnappingScrollList::SetContentPosition(float value) {
    RectTransform* rect = content.Get();
    if (rect == nullptr) return;
    // The whole position is read first so that the coordinate across the axis is kept.
    Vector2 position = rect->AnchoredPosition();
    (vertical ? position.y : position.x) = value;
    rect->SetAnchoredPosition(position);
}

void SnappingScrollList::GoToPanel(int index, bool instant) {
    const int count = PanelCount();
    // Checked before anything is changed, so a bad index leaves a running drag or move as it was.
    if (index < 0 || index >= count)
        throw ArgumentError(fmt::format("{}: no panel {} (the list has {})", Describe(), index, count));
    // Ends a drag in progress; the pointer's further drag events are then ignored.
    dragging_ = false;
    target_ = index;
    if (instant || !(transitionDuration > 0)) {
        moving_ = false;
        SetContentPosition(PositionOf(index));
        Settle();
        return;
    }
    // Starts from wherever the content is, so a call in the middle of a move changes course
    // without a jump.
    from_ = ContentPosition();
    elapsed_ = 0;
    moving_ = true;
}

void SnappingScrollList::NextPanel() {
    const int count = PanelCount();
    if (count == 0) return;
    // Counts from target_, not current_: two calls during one move go two panels on. On the last
    // panel it targets that panel again.
    GoToPanel(target_ + 1 < count ? target_ + 1 : count - 1);
}

void SnappingScrollList::PreviousPanel() {
    if (PanelCount() == 0) return;
    GoToPanel(target_ > 0 ? target_ - 1 : 0);
}

Object* SnappingScrollList::Pagination() const { return pagination.Get(); }

void SnappingScrollList::SetPagination(Object* object) {
    pagination = object;
    ShowPagination();
}

void SnappingScrollList::Settle() {
    // Returning to the same panel, as after a short swipe, raises nothing.
    if (target_ == current_) return;
    current_ = target_;
    ShowPagination();
    // Raised last, when current_ and the dots already agree, so a listener may read CurrentPanel
    // or call GoToPanel.
    onPanelChanged.Raise(current_);
}

void SnappingScrollList::ShowPagination() {
    Object* dots = pagination.Get();
    if (dots == nullptr) return;
    for (size_t i = 0; i < dots->ChildCount(); ++i) {
        // i counts every child of the pagination object, so a child without a toggle still takes
        // up a panel's number.
        if (Toggle* toggle = dots->Child(i).GetComponent<Toggle>())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == current_);
    }
}

void SnappingScrollList::PlacePanels() {
    const float step = PanelStep();
    int count = 0;
    ForEachPanel(content.Get(), [&](int index, Object& panel) {
        ++count;
        RectTransform* rect = panel.GetComponent<RectTransform>();
        // A panel without a rectangle is not moved but keeps its index, leaving its place empty.
        if (rect == nullptr) return;
        Vector2 position = rect->AnchoredPosition();
        const float along = static_cast<float>(index) * step;
        (vertical ? position.y : position.x) = vertical ? -along : along;
        rect->SetAnchoredPosition(position);
    });
    placedCount_ = count;
    placedStep_ = step;
    // started_ is left alone, so a list that has had no panels yet still opens on startingPanel
    // when the first ones arrive.
    if (count == 0) {
        current_ = target_ = 0;
        moving_ = false;
        return;
    }
    if (!started_) {
        // The first panels: start on the starting panel, silently (nothing changed yet).
        started_ = true;
        // A startingPanel of 5 with three panels opens on panel 2.
        current_ = target_ = startingPanel < count ? startingPanel : count - 1;
        ShowPagination();
    }
    // Panels removed under the current one: rest on the last that is left.
    if (target_ >= count) target_ = count - 1;
    if (current_ >= count) {
        current_ = count - 1;
        ShowPagination();
    }
    // A drag or move keeps control of the content; a move heads for the target's new position by
    // itself.
    if (!moving_ && !dragging_) SetContentPosition(PositionOf(target_));
}

void SnappingScrollList::OnBeginDrag(PointerEventData& data) {
    RectTransform* own = Owner().GetComponent<RectTransform>();
    if (!IsActiveAndEnabled() || content.Get() == nullptr || own == nullptr || PanelCount() == 0) return;
    Vector2 local;
    // Measured in the list's own rectangle, which stays put while the content moves under the
    // pointer.
    if (!detail::PointerInRect(*own, data, local)) return;
    pointerStart_ = vertical ? local.y : local.x;
    contentStart_ = ContentPosition();
    dragPointer_ = data.pointerId;
    dragging_ = true;
    moving_ = false;
}

void SnappingScrollList::OnDrag(PointerEventData& data) {
    RectTransform* own = Owner().GetComponent<RectTransform>();
    if (!dragging_ || data.pointerId != dragPointer_ || !IsActiveAndEnabled() || own == nullptr) return;
    Vector2 local;
    if (!detail::PointerInRect(*own, data, local)) return;
    // Always taken from the start of the drag, so clamping adds no drift. Content at -300 with the
    // pointer gone from 50 to 10 gives -340.
    float position = contentStart_ + ((vertical ? local.y : local.x) - pointerStart_);
    const float first = PositionOf(0);
    const float last = PositionOf(PanelCount() > 0 ? PanelCount() - 1 : 0);
    // Horizontally the last panel has the lowest position, vertically the highest, so the bounds
    // are sorted first.
    const float low = first < last ? first : last;
    const float high = first < last ? last : first;
    if (position < low) position = low;
    if (position > high) position = high;
    SetContentPosition(position);
}

void SnappingScrollList::OnEndDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_) return;
    // Cleared before the checks below, so the drag ends even when the list cannot snap.
    dragging_ = false;
    const int count = PanelCount();
    if (!IsActiveAndEnabled() || count == 0) return;
    const Vector2 travel = data.position - data.pressPosition;
    // Content follows the finger: a leftward (upward, when vertical) swipe brings the next panel.
    const float toward = vertical ? travel.y : -travel.x;
    int next = current_;
    if (toward >= swipeThreshold) next = current_ + 1;
    else if (toward <= -swipeThreshold) next = current_ - 1;
    // Swiping past either end returns to the end panel; GoToPanel would throw on the raw index.
    if (next < 0) next = 0;
    if (next >= count) next = count - 1;
    GoToPanel(next);
}

void SnappingScrollList::OnAfterLoad() {
    // isfinite is needed besides the comparison, because NaN < 0 is false.
    if (!std::isfinite(panelStep) || panelStep < 0)
        throw ContentError(fmt::format("{}: field 'panelStep' must be finite and >= 0, not {}", Describe(), panelStep));
    if (!std::isfinite(swipeThreshold) || swipeThreshold < 0)
        throw ContentError(
            fmt::format("{}: field 'swipeThreshold' must be finite and >= 0, not {}", Describe(), swipeThreshold));
    if (!std::isfinite(transitionDuration) || transitionDuration < 0)
        throw ContentError(fmt::format("{}: field 'transitionDuration' must be finite and >= 0, not {}", Describe(),
                                       transitionDuration));
    if (startingPanel < 0)
        throw ContentError(fmt::format("{}: field 'startingPanel' must be >= 0, not {}", Describe(), startingPanel));
}

void SnappingScrollList::OnEnable() { PlacePanels(); }

void SnappingScrollList::OnDisable() {
    // A drag is dropped where it is; PlacePanels puts the content back on target_ at the next
    // enable.
    dragging_ = false;
    if (moving_) {
        // The transition ends where it was going.
        moving_ = false;
        SetContentPosition(PositionOf(target_));
        Settle();
    }
}

void SnappingScrollList::AfterUpdate() {
    if (content.Get() == nullptr) return;
    const int count = PanelCount();
    if (count != placedCount_ || PanelStep() != placedStep_) PlacePanels();
    // Tested after PlacePanels, which stops the move when no panels are left.
    if (!moving_) return;
    elapsed_ += Time::UnscaledDeltaTime();
    const float t = transitionDuration > 0 ? elapsed_ / transitionDuration : 1.0f;
    if (t >= 1) {
        moving_ = false;
        SetContentPosition(PositionOf(target_));
        Settle();
        return;
    }
    // Worked out anew each frame, so a changed step is followed. From 0 to -300, half the time
    // gives -225.
    const float to = PositionOf(target_);
    SetContentPosition(from_ + (to - from_) * EaseOut(t));
}

} // namespace engine

ENGINE_TYPE(engine::SnappingScrollList, "Engine.SnappingScrollList", engine::Component, FIELD(content),
            FIELD(vertical), FIELD(panelStep), FIELD(swipeThreshold), FIELD(transitionDuration), FIELD(startingPanel),
            FIELD(pagination), FIELD(onPanelChanged));
