/*
 * Keeps scripted input in one deque sorted by due frame and feeds it to the engine one frame at a
 * time. Add turns a timeline's relative frames into absolute ones by adding the Submit count, and
 * Submit and Pending subtract it again. Two counters and the set of held fingers follow the queue,
 * so the busy checks never scan it.
 */
#include "app/InputQueue.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace App {

void AppendEvent(engine::InputTimeline& into, const engine::InputEvent& event, int frame) {
    switch (event.kind) {
    case engine::InputEventKind::TouchDown: into.TouchDown(frame, event.finger, event.position); break;
    case engine::InputEventKind::TouchMove: into.TouchMove(frame, event.finger, event.position); break;
    case engine::InputEventKind::TouchUp:
        // A release without a position goes through the overload without one, so the copy lacks it
        // too.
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

namespace {

// Relies on the enum's order: the touch kinds must stay first, with TouchCancel the last of them.
bool IsTouch(const engine::InputEvent& event) { return event.kind <= engine::InputEventKind::TouchCancel; }

} // namespace

void InputQueue::Add(const engine::InputTimeline& timeline) {
    for (engine::InputEvent event : timeline.Events()) {
        // With 10 submits done, an event of frame 2 is stored as due at 12; Pending shows it as 2
        // now and as 1 after the next Submit.
        event.frame = static_cast<int>(event.frame + submitted_);
        // After every queued event of its frame: events of one frame keep the order they came in.
        const auto at = std::upper_bound(pending_.begin(), pending_.end(), event.frame,
                                         [](int frame, const engine::InputEvent& queued) { return frame < queued.frame; });
        pending_.insert(at, event);
        if (IsTouch(event)) {
            ++touches_;
            if (event.finger == kTapFinger) ++tapTouches_;
        }
        changed_ = true;
    }
}

std::vector<engine::InputEvent> InputQueue::Pending() const {
    std::vector<engine::InputEvent> pending(pending_.begin(), pending_.end());
    for (engine::InputEvent& event : pending) event.frame = static_cast<int>(event.frame - submitted_);
    return pending;
}

// Marks a change, so the next Submit replaces the engine's timeline with an empty one. Fingers
// already handed over as down stay in `held_`.
void InputQueue::Clear() {
    pending_.clear();
    touches_ = tapTouches_ = 0;
    changed_ = true;
}

bool InputQueue::TapUnderWay() const { return held_.contains(kTapFinger) || tapTouches_ > 0; }

bool InputQueue::ScreenBusy() const { return !held_.empty() || touches_ > 0; }

bool InputQueue::Tap(engine::Vector2 position) {
    if (ScreenBusy()) return false;
    // Counts two tap touches. The first Submit moves the press into `held_`, the second takes the
    // release out, and only then is the screen free again.
    Add(engine::InputTimeline().Tap(0, position, kTapFinger));
    return true;
}

void InputQueue::Submit() {
    // Everything still queued goes to the engine, so a later frame's events are not lost when
    // the host stops calling; frame 0 is what the next sampling applies. Without anything new
    // the engine's timeline already holds exactly what is queued.
    if (changed_) {
        engine::InputTimeline all;
        for (const engine::InputEvent& event : pending_)
            AppendEvent(all, event, static_cast<int>(event.frame - submitted_));
        engine::Input::Play(all);
        changed_ = false;
    }
    // Events due now leave the queue after they were played. This works from the front alone
    // because Add keeps the deque sorted.
    while (!pending_.empty() && pending_.front().frame <= submitted_) {
        const engine::InputEvent& event = pending_.front();
        if (event.kind == engine::InputEventKind::TouchDown) held_.insert(event.finger);
        else if (event.kind == engine::InputEventKind::TouchUp || event.kind == engine::InputEventKind::TouchCancel)
            held_.erase(event.finger);
        if (IsTouch(event)) {
            --touches_;
            if (event.finger == kTapFinger) --tapTouches_;
        }
        pending_.pop_front();
    }
    // Moves on even when nothing was queued, since it is the clock that due frames are measured
    // against.
    ++submitted_;
}

} // namespace App
