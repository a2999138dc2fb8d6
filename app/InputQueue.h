#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace App {

// The one writer of the engine's scripted input while play drives the game. The steering
// driver's touches, a run file's timeline and the panel driver's taps all go through it, and
// it hands the engine one timeline between frames (Submit), so no writer replaces another's
// events. A tap owns the screen from its press to its release: while one is under way the
// steering waits (ScreenBusy), and a tap is refused while any other finger is held or queued,
// so a tap's release and the steering's first touch never share a frame.
class InputQueue {
public:
    // Taps use a finger of their own, so a run file (finger 0) never meets a tap's events.
    static constexpr int kTapFinger = 1;

    // Events of `timeline`, its frame 0 being the next frame sampled.
    void Add(const engine::InputTimeline& timeline);
    // Finger down at `position` (screen pixels) the next frame and up there the frame after.
    // False, and nothing queued, while the screen is held or a tap is under way.
    bool Tap(engine::Vector2 position);
    // A tap is queued or its finger is down: the steering must not touch the screen.
    bool TapUnderWay() const;
    // Any finger held (after the frames already handed over) or any event still queued.
    bool ScreenBusy() const;
    // Queued events not handed over yet, frames counted from the next frame.
    std::vector<engine::InputEvent> Pending() const;

    // Hands the next frame's events to the engine (engine::Input::Play) and keeps the later
    // ones for the next call. Call exactly once between two frames, after every writer.
    void Submit();
    // Forgets what is queued (the host's own timeline takes over).
    void Clear();

private:
    // A run file queues thousands of events at once: each is kept by the submit it is due at,
    // and the engine's timeline is replaced only when something was queued since.
    std::deque<engine::InputEvent> pending_; // frame: the Submit count at which it is due
    int64_t submitted_ = 0;
    size_t touches_ = 0, tapTouches_ = 0; // queued touch events, and those of the tap finger
    bool changed_ = false;
    std::set<int> held_; // fingers the engine holds once the frames handed over are sampled
};

// One event into `into` at `frame`.
void AppendEvent(engine::InputTimeline& into, const engine::InputEvent& event, int frame);
// The events of `from` into `into`, `shift` frames later.
void AppendEvents(engine::InputTimeline& into, const engine::InputTimeline& from, int shift);

} // namespace App
