#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// The engine's input: the scripted source and the state of the current frame. It samples at
// FrameHook::Input; a module that must run after the sampling in that step (the UI event
// system) calls engine.Module<InputModule>() in its constructor before adding its own hook.
// Input is the facade code reads through.
class InputModule final : public EngineModule {
public:
    explicit InputModule(Engine& engine);

    // See Input::Play and Input::SetState.
    void Play(const InputTimeline& timeline);
    void SetState(const InputState& state);

    // Turns the timeline's events of the next frame into this frame's state. The frame hook
    // calls it; benchmarks and tools may too.
    void Sample();

    // Frames sampled since the timeline was played, and whether every event has been applied.
    int TimelineFrame() const { return timelineFrame_; }
    bool TimelineFinished() const { return cursor_ >= timeline_.Events().size(); }

    // --- this frame ---
    const std::vector<Touch>& Touches() const { return touches_; }
    bool MouseDown(int button) const { return mouseDown_[ButtonIndex(button)]; }
    bool MouseHeld(int button) const { return mouseHeld_[ButtonIndex(button)]; }
    bool MouseUp(int button) const { return mouseUp_[ButtonIndex(button)]; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool KeyDown(KeyCode key) const { return keysDown_.test(KeyIndex(key)); }
    bool KeyHeld(KeyCode key) const { return keysHeld_.test(KeyIndex(key)); }
    bool KeyUp(KeyCode key) const { return keysUp_.test(KeyIndex(key)); }
    const std::vector<PointerSample>& Pointers() const { return pointers_; }

private:
    using Keys = std::bitset<KeyCodeCount>;

    static size_t ButtonIndex(int button);
    static size_t KeyIndex(KeyCode key);
    // What the scripted source holds now: fingers, keys and buttons.
    InputTimeline::Held HeldNow() const;
    void ApplyScripted();
    void BuildPointers();

    InputTimeline timeline_;
    size_t cursor_ = 0;
    int timelineFrame_ = 0;

    // The scripted source's own state; the frame's state is a copy of it unless set directly.
    std::vector<Touch> sourceTouches_;
    Vector2 sourceMouse_;
    std::array<bool, MouseButtonCount> sourceButtons_{};
    Keys sourceKeys_;

    std::vector<Touch> touches_;
    std::array<bool, MouseButtonCount> mouseDown_{};
    std::array<bool, MouseButtonCount> mouseHeld_{};
    std::array<bool, MouseButtonCount> mouseUp_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Keys keysDown_;
    Keys keysHeld_;
    Keys keysUp_;
    std::vector<PointerSample> pointers_;
    bool directPending_ = false; // SetState: the next sampling keeps the state as set
};

} // namespace engine
