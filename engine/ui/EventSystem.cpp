/*
 * Turns pointer samples into enter, exit, press, drag, release and click calls, and keeps the
 * current selection. For each sample, DispatchPointer ray casts, climbs from the top-most hit to
 * find handlers, and remembers those found at the press in a tracked Pointer until the release.
 * Objects are held through Ref and read again between calls, because a handler may destroy them.
 * The static functions work on the same UiModule state, except that Tap builds its own event data
 * and leaves the tracked pointers alone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiModule.h"

#include <cmath>
#include <exception>

namespace engine {

namespace {

constexpr int MouseKey = -1; // every mouse button shares one tracked pointer

// The nearest object at or above `start` with a live component implementing I.
template <typename I>
Object* FindHandler(Object* start) {
    for (Object* at = start; at != nullptr; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            Component& component = at->ComponentAt(i);
            // A disabled component does not count, so the event passes on to an ancestor that can
            // take it.
            if (component.IsActiveAndEnabled() && dynamic_cast<I*>(&component) != nullptr) return at;
        }
    }
    return nullptr;
}

// Calls every live component of `object` implementing I; an exception ends that call only.
template <typename I, typename F>
void Execute(Object* object, const char* callback, F&& call) {
    if (object == nullptr) return;
    // The count is read again on each turn, since a handler may add or remove components on this
    // object.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        // Tested just before each call, so a component disabled by an earlier handler in this loop
        // is skipped.
        if (!component.IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<I*>(&component);
        if (handler == nullptr) continue;
        try {
            call(*handler);
        } catch (...) {
            detail::World::Get().LogException(&component, callback, std::current_exception());
        }
    }
}

// Only clears; selecting the pressed object is left to handlers. Pressing a child of the selected
// object changes nothing, because the climb ends at that same object. A press on nothing passes
// null and so clears any selection.
void DeselectIfChanged(Object* pressed) {
    Object* selectable = FindHandler<ISelectHandler>(pressed);
    if (selectable != EventSystem::CurrentSelected()) EventSystem::SetSelected(nullptr);
}

} // namespace

// --- dispatch ----------------------------------------------------------------------------------

UiModule::Pointer& UiModule::PointerFor(int id) {
    for (Pointer& pointer : pointers_)
        if (pointer.data.pointerId == id || (id == MouseKey && pointer.data.isMouse)) return pointer;
    Pointer& made = pointers_.emplace_back();
    made.data.pointerId = id;
    return made;
}

void UiModule::Dispatch() { Dispatch(Input::Pointers()); }

void UiModule::Dispatch(const std::vector<PointerSample>& samples) {
    // Tracked pointers stay as they are while dispatch is disabled, so a held press gets no
    // release until dispatch runs again.
    if (!enabled_) return;
    // DispatchPointer sets the mark again for each sampled pointer; those still unmarked
    // afterwards have vanished.
    for (Pointer& pointer : pointers_) pointer.present = false;
    for (const PointerSample& sample : samples) DispatchPointer(sample);
    // A pressed pointer that vanished without a release (a cleared input state) is released
    // where it was last seen, so nothing stays pressed or dragging.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        if (pointers_[i].present || !pointers_[i].pressed || pointers_[i].data.isMouse) continue;
        PointerSample lost;
        lost.pointerId = pointers_[i].data.pointerId;
        lost.position = pointers_[i].data.position;
        lost.up = true;
        // Takes the ordinary release path, so handlers get the same up, possible click and end
        // drag as for a real release.
        DispatchPointer(lost);
    }
    // Touch entries are forgotten once they neither press nor hover over anything; the mouse entry
    // stays.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.pressed && !p.data.isMouse && p.enter.Get() == nullptr; });
}

namespace {

// Copies the tracked references into the plain pointers that handlers read. It has to run again
// after handlers have been called, so that a destroyed object shows up as null and not as a stale
// pointer.
void Refresh(PointerEventData& data, const Ref<Object>& press, const Ref<Object>& click, const Ref<Object>& drag,
             const Ref<Object>& enter, const Ref<Object>& raw) {
    data.pointerPress = press.Get();
    data.pointerClick = click.Get();
    data.pointerDrag = drag.Get();
    data.pointerEnter = enter.Get();
    data.rawPointerPress = raw.Get();
}

// Exit to the old chain and enter to the new one, below their common ancestor.
void MoveEnter(PointerEventData& data, Ref<Object>& enterRef, Object* target, const Ref<Object>& press,
               const Ref<Object>& click, const Ref<Object>& drag, const Ref<Object>& raw) {
    Object* old = enterRef.Get();
    if (old == target) return;
    Object* common = nullptr;
    if (old != nullptr && target != nullptr) {
        // Finds the nearest object that holds both ends. Moving from Panel/A/Label to Panel/B
        // gives Panel: Label and A get exit, B gets enter, and Panel gets neither. If either end
        // is null or nothing is shared, the chains run to the root.
        for (Object* at = old; at != nullptr && common == nullptr; at = at->Parent())
            if (at == target || target->IsChildOf(*at)) common = at;
    }
    // Each chain is collected before its first call, so a handler that reparents objects cannot
    // change who is notified.
    std::vector<Ref<Object>> chain;
    for (Object* at = old; at != nullptr && at != common; at = at->Parent()) chain.emplace_back(at);
    // Stored before the calls, so exit handlers already see the new object in pointerEnter.
    enterRef = target;
    Refresh(data, press, click, drag, enterRef, raw);
    for (const Ref<Object>& at : chain)
        Execute<IPointerExitHandler>(at.Get(), "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    chain.clear();
    for (Object* at = target; at != nullptr && at != common; at = at->Parent()) chain.emplace_back(at);
    for (const Ref<Object>& at : chain)
        Execute<IPointerEnterHandler>(at.Get(), "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

} // namespace

void UiModule::DispatchPointer(const PointerSample& sample) {
    Pointer& p = PointerFor(sample.isMouse ? MouseKey : sample.pointerId);
    PointerEventData& data = p.data;
    p.present = true;
    data.pointerId = sample.pointerId;
    data.isMouse = sample.isMouse;
    data.position = sample.position;
    data.delta = sample.delta;
    Raycast(sample.position, hitScratch_);
    // Copied out before any handler runs, because a handler that calls IsPointerOverUi refills
    // hitScratch_.
    data.currentRaycast = hitScratch_.empty() ? UiRaycastHit{} : hitScratch_.front();
    Ref<Object> top(data.currentRaycast.object);
    auto refresh = [&] { Refresh(data, p.press, p.click, p.drag, p.enter, p.rawPress); };
    auto moveEnter = [&](Object* target) { MoveEnter(data, p.enter, target, p.press, p.click, p.drag, p.rawPress); };

    // The mouse hovers on every sample, before any press. A touch enters here only when it goes
    // down; its later moves and its exit are handled at the end, so up and click handlers still
    // see what it was over.
    if (sample.isMouse || sample.down) moveEnter(top.Get());

    if (sample.down) {
        if (p.pressed) { // a press without a release in between: finish the old one quietly
            p.pressed = false;
            data.dragging = false;
        }
        data.pressPosition = sample.position;
        data.eligibleForClick = true;
        data.dragging = false;
        data.pressRaycast = data.currentRaycast;
        data.pressCamera = RectUtility::EventCameraOf(top.Get());
        // Comes before the down call, so a selection made by a down handler is not cleared again
        // here.
        DeselectIfChanged(top.Get());
        Object* press = FindHandler<IPointerDownHandler>(top.Get());
        Object* click = FindHandler<IPointerClickHandler>(top.Get());
        // Without a down handler, the click object stands in as the pressed one and can still
        // receive up, but no down call is made.
        p.press = press != nullptr ? press : click;
        p.click = click;
        p.drag = FindHandler<IDragHandler>(top.Get());
        p.rawPress = top;
        p.pressed = true;
        refresh();
        if (press != nullptr)
            Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }

    if (p.pressed && p.drag.Get() != nullptr) {
        if (!data.dragging) {
            Vector2 moved = sample.position - data.pressPosition;
            // Compares squared lengths. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
            // 100 and starts the drag exactly at the limit. A threshold of 0 starts it on the
            // press sample itself.
            if (Vector2::Dot(moved, moved) >= dragThreshold_ * dragThreshold_) {
                data.dragging = true;
                refresh();
                Execute<IBeginDragHandler>(p.drag.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                // The press gives way to the drag: its object is released now and gets no click.
                Object* press = p.press.Get();
                // An object that takes both the press and the drag keeps its press, and a click
                // can still follow at the release.
                if (press != nullptr && press != p.drag.Get()) {
                    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    data.eligibleForClick = false;
                    p.press = nullptr;
                }
            }
        }
        // A drag that has just begun also gets its first OnDrag from the same sample if the
        // pointer moved. The drag object is read again because OnBeginDrag may have destroyed it.
        if (data.dragging && !(sample.delta == Vector2::Zero()) && p.drag.Get() != nullptr) {
            refresh();
            Execute<IDragHandler>(p.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
        }
    }

    // The order is up, click, end drag. The tracked state is cleared only afterwards, so all three
    // see the press and drag objects that still exist.
    if (sample.up && p.pressed) {
        refresh();
        if (Object* press = p.press.Get())
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        Object* click = p.click.Get();
        // Compares handlers, not hits: pressing a button's label and releasing on its icon still
        // clicks, while releasing over a neighbouring button does not.
        if (click != nullptr && data.eligibleForClick && FindHandler<IPointerClickHandler>(top.Get()) == click) {
            refresh();
            Execute<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.dragging && p.drag.Get() != nullptr) {
            refresh();
            Execute<IEndDragHandler>(p.drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        p.pressed = false;
        data.dragging = false;
        data.eligibleForClick = false;
        p.press = nullptr;
        p.click = nullptr;
        p.drag = nullptr;
        p.rawPress = nullptr;
        // Clears the released objects from the event data too, which lives on with the tracked
        // pointer.
        refresh();
    }

    if (!sample.isMouse) moveEnter(sample.up ? nullptr : top.Get());
}

// --- the static facade -------------------------------------------------------------------------

std::vector<UiRaycastHit> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<UiRaycastHit> hits;
    UiModule::Get().Raycast(screen, hits);
    return hits;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<UiRaycastHit>& hits) { UiModule::Get().Raycast(screen, hits); }

namespace {

bool PointerPosition(int pointerId, Vector2& position) {
    for (const PointerSample& sample : Input::Pointers()) {
        if (sample.pointerId == pointerId) {
            position = sample.position;
            return true;
        }
    }
    // Ids -1 to -3 are answered from the mouse position even when no sample carries them. Other
    // ids need a sample or a current touch; otherwise position is left unwritten.
    if (pointerId < 0 && pointerId >= -3) {
        Vector3 mouse = Input::MousePosition();
        position = Vector2(mouse.x, mouse.y);
        return true;
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.fingerId == pointerId) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

} // namespace

bool EventSystem::IsPointerOverUi(int pointerId) {
    Vector2 position;
    if (!PointerPosition(pointerId, position)) return false;
    UiModule& module = UiModule::Get();
    module.Raycast(position, module.hitScratch_);
    return !module.hitScratch_.empty();
}

bool EventSystem::IsPointerOverUi() {
    if (IsPointerOverUi(-1)) return true;
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (IsPointerOverUi(Input::GetTouch(i).fingerId)) return true;
    return false;
}

Object* EventSystem::CurrentSelected() { return UiModule::Get().selected_.Get(); }

void EventSystem::SetSelected(Object* object) {
    UiModule& module = UiModule::Get();
    Object* previous = module.selected_.Get();
    if (previous == object) return;
    // Stored before either callback, so a deselect handler already sees the new selection and may
    // replace it. The check below then skips OnSelect, as it also does when that handler destroyed
    // the object.
    module.selected_ = object;
    if (previous != nullptr) Execute<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile; that choice stands.
    if (object != nullptr && module.selected_.Get() == object)
        Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

// Runs even while dispatch is disabled. Each phase reads its object again through a Ref, so a down
// handler that destroys the object ends the tap there.
void EventSystem::Tap(Object& object) {
    PointerEventData data;
    data.pointerId = -1;
    data.isMouse = true;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        engine::Rect local = rect->LocalRect();
        Vector3 world = object.TransformPoint(Vector3(local.Center().x, local.Center().y, 0));
        Camera* camera = RectUtility::EventCameraOf(&object);
        // Without an event camera, world coordinates are taken as screen pixels.
        Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
        data.position = Vector2(screen.x, screen.y);
    }
    data.pressPosition = data.position;
    data.pressCamera = RectUtility::EventCameraOf(&object);
    data.rawPointerPress = &object;
    data.pointerEnter = &object;
    DeselectIfChanged(&object);
    Ref<Object> press = FindHandler<IPointerDownHandler>(&object);
    Ref<Object> click = FindHandler<IPointerClickHandler>(&object);
    if (press.Get() == nullptr) press = click;
    data.pointerPress = press.Get();
    data.pointerClick = click.Get();
    data.eligibleForClick = true;
    Execute<IPointerDownHandler>(press.Get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    data.pointerPress = press.Get();
    Execute<IPointerUpHandler>(press.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.pointerClick = click.Get();
    Execute<IPointerClickHandler>(click.Get(), "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

float EventSystem::DragThreshold() { return UiModule::Get().dragThreshold_; }

void EventSystem::SetDragThreshold(float pixels) {
    // Negative values are refused because the squared comparison would treat -10 like 10.
    if (!std::isfinite(pixels) || pixels < 0) throw ArgumentError("EventSystem: the drag threshold must be finite and >= 0");
    UiModule::Get().dragThreshold_ = pixels;
}

bool EventSystem::Enabled() { return UiModule::Get().enabled_; }

void EventSystem::SetEnabled(bool enabled) { UiModule::Get().enabled_ = enabled; }

} // namespace engine
