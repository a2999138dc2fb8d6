#include "app/InputQueue.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace App {

void AppendEvent(engine::InputTimeline& into, const engine::InputEvent& event, int frame) {
    switch (event.kind) {
    case engine::InputEventKind::TouchDown: into.TouchDown(frame, event.finger, event.position); break;
    case engine::InputEventKind::TouchMove: into.TouchMove(frame, event.finger, event.position); break;
    case engine::InputEventKind::TouchUp:
        if (event.hasPosition) into.TouchUp(frame, event.finger, event.position);
        else into.TouchUp(frame, event.finger);
        break;
    case engine::InputEventKind::TouchCancel: into.TouchCancel(frame, event.finger); break;
    case engine::InputEventKind::KeyDown: into.KeyDown(frame, event.key); break;
    case engine::InputEventKind::KeyUp: into.KeyUp(frame, event.key); break;
    case engine::InputEventKind::MouseDown: into.MouseDown(frame, event.button, event.position); break;
    case engine::InputEventKind::MouseUp:
        if (event.hasPosition) into.MouseUp(frame, event.button, event.position);
        else into.MouseUp(frame, event.button);
        break;
    case engine::InputEventKind::MouseMove: into.MouseMove(frame, event.position); break;
    }
}

void AppendEvents(engine::InputTimeline& into, const engine::InputTimeline& from, int shift) {
    for (const engine::InputEvent& event : from.Events()) AppendEvent(into, event, event.frame + shift);
}

void InputQueue::Add(const engine::InputTimeline& timeline) {
    for (const engine::InputEvent& event : timeline.Events()) pending_.push_back(event);
    // Stable: events of one frame keep the order they were added in.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const engine::InputEvent& a, const engine::InputEvent& b) { return a.frame < b.frame; });
}

bool InputQueue::TapUnderWay() const {
    if (held_.contains(kTapFinger)) return true;
    return std::any_of(pending_.begin(), pending_.end(), [](const engine::InputEvent& event) {
        return event.finger == kTapFinger && event.kind <= engine::InputEventKind::TouchCancel;
    });
}

bool InputQueue::ScreenBusy() const {
    if (!held_.empty()) return true;
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const engine::InputEvent& event) { return event.kind <= engine::InputEventKind::TouchCancel; });
}

bool InputQueue::Tap(engine::Vector2 position) {
    if (ScreenBusy()) return false;
    Add(engine::InputTimeline().Tap(0, position, kTapFinger));
    return true;
}

engine::InputTimeline InputQueue::Submit() {
    // Everything still queued goes to the engine, so a later frame's events are not lost when
    // the host stops calling; frame 0 is what the next sampling applies.
    engine::InputTimeline all, next;
    std::vector<engine::InputEvent> later;
    for (const engine::InputEvent& event : pending_) {
        AppendEvent(all, event, event.frame);
        if (event.frame == 0) {
            AppendEvent(next, event, 0);
            if (event.kind == engine::InputEventKind::TouchDown) held_.insert(event.finger);
            else if (event.kind == engine::InputEventKind::TouchUp || event.kind == engine::InputEventKind::TouchCancel)
                held_.erase(event.finger);
        } else {
            engine::InputEvent shifted = event;
            --shifted.frame;
            later.push_back(shifted);
        }
    }
    engine::Input::Play(all);
    pending_ = std::move(later);
    return next;
}

} // namespace App
