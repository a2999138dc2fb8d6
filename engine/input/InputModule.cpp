/*
 * Produces each frame's touches, mouse, keys and pointers from a scripted timeline or from a state
 * set directly. Two layers are kept: the source members carry what the script holds from frame to
 * frame, and the others are what readers see now. The input hook runs Sample, which advances the
 * source through ApplyScripted, copies it to the visible layer and derives the pointers. SetState
 * writes the visible layer alone and makes the next Sample stand aside once, so the script's own
 * holds survive it.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

InputModule::InputModule(Engine& engine) {
    // The hook captures this, so the module must stay at its address for as long as the engine can
    // run the hook.
    engine.AddHook(FrameHook::Input, [this] { Sample(); });
}

size_t InputModule::ButtonIndex(int button) {
    if (button < 0 || button >= MouseButtonCount)
        throw ArgumentError(fmt::format("mouse button {} is not 0 (left), 1 (right) or 2 (middle)", button));
    return static_cast<size_t>(button);
}

size_t InputModule::KeyIndex(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    if (index >= static_cast<size_t>(KeyCodeCount))
        throw ArgumentError(fmt::format("key code {} is out of range", index));
    return index;
}

// Reads the source layer, so a state placed by SetState does not affect which timelines Play
// accepts. Fingers in their last frame are left out: ApplyScripted erases them before it applies
// the new timeline's first event.
InputTimeline::Held InputModule::HeldNow() const {
    InputTimeline::Held held;
    for (const Touch& touch : sourceTouches_) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) held.fingers.push_back(touch.fingerId);
    }
    for (size_t i = 1; i < static_cast<size_t>(KeyCodeCount); ++i) {
        if (sourceKeys_.test(i)) held.keys.push_back(static_cast<KeyCode>(i));
    }
    held.buttons = sourceButtons_;
    return held;
}

void InputModule::Play(const InputTimeline& timeline) {
    // Validation comes first, so a timeline that is refused leaves the running one and its cursor
    // as they were.
    timeline.Validate(HeldNow());
    timeline_ = timeline;
    cursor_ = 0;
    timelineFrame_ = 0;
}

void InputModule::SetState(const InputState& state) {
    for (size_t i = 0; i < state.touches.size(); ++i) {
        const Touch& touch = state.touches[i];
        if (touch.fingerId < 0) throw ArgumentError(fmt::format("input state: touch {} has a negative finger id", i));
        if (!std::isfinite(touch.position.x) || !std::isfinite(touch.position.y) ||
            !std::isfinite(touch.deltaPosition.x) || !std::isfinite(touch.deltaPosition.y))
            throw ArgumentError(fmt::format("input state: touch {} is not at a finite position", i));
        // Compares with earlier touches only, which covers each pair once: fingers 4, 7, 4 are
        // refused at i = 2, j = 0.
        for (size_t j = 0; j < i; ++j) {
            if (state.touches[j].fingerId == touch.fingerId)
                throw ArgumentError(fmt::format("input state: two touches of finger {}", touch.fingerId));
        }
    }
    if (!std::isfinite(state.mousePosition.x) || !std::isfinite(state.mousePosition.y) ||
        !std::isfinite(state.mouseDelta.x) || !std::isfinite(state.mouseDelta.y))
        throw ArgumentError("input state: the mouse is not at a finite position");
    // Filled as locals because a bad key can throw halfway through a list; the members are written
    // only after all checks have passed.
    Keys down, held, up;
    auto fill = [](const std::vector<KeyCode>& keys, Keys& into) {
        for (KeyCode key : keys) {
            // KeyIndex lets None through, as its value 0 is in range, so it has to be refused
            // here.
            if (key == KeyCode::None) throw ArgumentError("input state: KeyCode::None is not a key");
            into.set(KeyIndex(key));
        }
    };
    fill(state.keysDown, down);
    fill(state.keysHeld, held);
    fill(state.keysUp, up);

    touches_ = state.touches;
    mousePosition_ = state.mousePosition;
    mouseDelta_ = state.mouseDelta;
    mouseDown_ = state.mouseDown;
    mouseUp_ = state.mouseUp;
    // As with keys, a button marked down counts as held even if the state does not say so.
    for (size_t b = 0; b < static_cast<size_t>(MouseButtonCount); ++b) mouseHeld_[b] = state.mouseHeld[b] || state.mouseDown[b];
    keysDown_ = down;
    keysHeld_ = held | down;
    keysUp_ = up;
    BuildPointers();
    directPending_ = true;
}

void InputModule::Sample() {
    if (directPending_) {
        // This frame was set directly; the timeline waits one frame.
        directPending_ = false;
        // The cursor and timeline frame do not advance here, so the script is delayed, not
        // skipped: if frame 5 was due, it is applied at the next sampling.
        return;
    }
    ApplyScripted();
    // ApplyScripted has already written the down and up flags and the mouse position; these three
    // have a separate source copy. BuildPointers reads the visible fields and so must come last.
    touches_ = sourceTouches_;
    keysHeld_ = sourceKeys_;
    mouseHeld_ = sourceButtons_;
    BuildPointers();
}

void InputModule::ApplyScripted() {
    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(sourceTouches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : sourceTouches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
    }
    // Down and up last one frame and start empty; what stays held is kept in sourceKeys_ and
    // sourceButtons_.
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_ = {};
    mouseUp_ = {};
    const Vector2 mouseBefore = sourceMouse_;

    auto findTouch = [this](int finger) -> Touch* {
        for (Touch& touch : sourceTouches_) {
            if (touch.fingerId == finger) return &touch;
        }
        return nullptr;
    };
    // A touch that began this frame has no movement yet: its delta stays zero.
    auto moveTo = [](Touch& touch, Vector2 position) {
        // Moves within one frame add up: from x = 10 to 15 and then 12, the delta is 5 - 3 = 2.
        // The delta must be taken before the position is overwritten.
        if (touch.phase != TouchPhase::Began) touch.deltaPosition += position - touch.position;
        touch.position = position;
    };

    const std::vector<InputEvent>& events = timeline_.Events();
    // Play validated the timeline, so every event below fits the state; the lookups still check.
    while (cursor_ < events.size() && events[cursor_].frame <= timelineFrame_) {
        const InputEvent& event = events[cursor_++];
        switch (event.kind) {
        case InputEventKind::TouchDown:
            sourceTouches_.push_back({event.finger, event.position, Vector2::Zero(), TouchPhase::Began});
            break;
        case InputEventKind::TouchMove:
            if (Touch* touch = findTouch(event.finger)) {
                moveTo(*touch, event.position);
                // Only a Stationary touch becomes Moved, so one that began this frame stays Began,
                // and a move to the same spot stays Stationary.
                if (touch->phase == TouchPhase::Stationary && touch->deltaPosition != Vector2::Zero())
                    touch->phase = TouchPhase::Moved;
            }
            break;
        case InputEventKind::TouchUp:
            if (Touch* touch = findTouch(event.finger)) {
                if (event.hasPosition) moveTo(*touch, event.position);
                touch->phase = TouchPhase::Ended;
            }
            break;
        case InputEventKind::TouchCancel:
            if (Touch* touch = findTouch(event.finger)) touch->phase = TouchPhase::Canceled;
            break;
        case InputEventKind::KeyDown:
            // Hold and edge are separate bits: a key that goes down and up in one pass ends up not
            // held, with both its down and up bits set.
            sourceKeys_.set(static_cast<size_t>(event.key));
            keysDown_.set(static_cast<size_t>(event.key));
            break;
        case InputEventKind::KeyUp:
            sourceKeys_.reset(static_cast<size_t>(event.key));
            keysUp_.set(static_cast<size_t>(event.key));
            break;
        case InputEventKind::MouseDown:
            sourceMouse_ = event.position;
            sourceButtons_[static_cast<size_t>(event.button)] = true;
            mouseDown_[static_cast<size_t>(event.button)] = true;
            break;
        case InputEventKind::MouseUp:
            if (event.hasPosition) sourceMouse_ = event.position;
            sourceButtons_[static_cast<size_t>(event.button)] = false;
            mouseUp_[static_cast<size_t>(event.button)] = true;
            break;
        case InputEventKind::MouseMove:
            sourceMouse_ = event.position;
            break;
        }
    }
    // Stops counting at the maximum instead of overflowing.
    if (timelineFrame_ < INT32_MAX) ++timelineFrame_;
    mousePosition_ = sourceMouse_;
    // Net movement over the frame: 100 to 130 to 120 gives 20.
    mouseDelta_ = sourceMouse_ - mouseBefore;
}

void InputModule::BuildPointers() {
    pointers_.clear();
    for (const Touch& touch : touches_) {
        PointerSample& sample = pointers_.emplace_back();
        sample.pointerId = touch.fingerId;
        sample.position = touch.position;
        sample.delta = touch.deltaPosition;
        sample.down = touch.phase == TouchPhase::Began;
        sample.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        sample.held = !sample.up;
        sample.canceled = touch.phase == TouchPhase::Canceled;
    }
    // One mouse pointer, for its lowest active button (or none: hovering).
    int button = -1;
    for (int b = 0; b < MouseButtonCount && button < 0; ++b) {
        const auto i = static_cast<size_t>(b);
        if (mouseDown_[i] || mouseHeld_[i] || mouseUp_[i]) button = b;
    }
    // An idle mouse adds no sample, so the list can be empty.
    if (button < 0 && mouseDelta_ == Vector2::Zero()) return;
    PointerSample& mouse = pointers_.emplace_back();
    // Buttons 0, 1 and 2 map to -1, -2 and -3; a hovering mouse shares -1 with the left button,
    // but with down, held and up all false.
    mouse.pointerId = button < 0 ? -1 : -1 - button;
    mouse.position = mousePosition_;
    mouse.delta = mouseDelta_;
    mouse.isMouse = true;
    if (button >= 0) {
        const auto i = static_cast<size_t>(button);
        mouse.down = mouseDown_[i];
        mouse.held = mouseHeld_[i];
        mouse.up = mouseUp_[i];
    }
}

} // namespace engine
