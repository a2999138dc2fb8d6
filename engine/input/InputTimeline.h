#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class InputEventKind : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
};

// One scripted event. Only the members its kind uses are meaningful: finger for touches, key for
// keys, button for mouse buttons; position for every kind but keys and a touch cancel (a touch
// up or mouse up without hasPosition happens where the pointer is).
struct InputEvent {
    int frame = 0;
    InputEventKind kind = InputEventKind::TouchDown;
    int finger = 0;
    int button = 0;
    KeyCode key = KeyCode::None;
    Vector2 position;
    bool hasPosition = true;
};

// A script of input by frame number, frame 0 being the first frame sampled after it is played
// (Input::Play). Events of one frame apply in the order they were added. Builders check each
// argument (ArgumentError: negative frame or finger, button outside 0-2, no key, non-finite
// position); whether the events fit together (a finger goes down before it moves...) is checked
// by Validate, which Play and the JSON reader call.
//
//     InputTimeline().Tap(0, {540, 960}).Drag(10, {100, 500}, {900, 500}, 8).KeyPress(30, KeyCode::Space);
class InputTimeline {
public:
    InputTimeline& TouchDown(int frame, int finger, Vector2 position);
    InputTimeline& TouchMove(int frame, int finger, Vector2 position);
    InputTimeline& TouchUp(int frame, int finger, Vector2 position);
    InputTimeline& TouchUp(int frame, int finger); // where the finger is
    InputTimeline& TouchCancel(int frame, int finger);
    InputTimeline& KeyDown(int frame, KeyCode key);
    InputTimeline& KeyUp(int frame, KeyCode key);
    InputTimeline& MouseDown(int frame, int button, Vector2 position);
    InputTimeline& MouseUp(int frame, int button, Vector2 position);
    InputTimeline& MouseUp(int frame, int button); // where the mouse is
    InputTimeline& MouseMove(int frame, Vector2 position);

    // Down at `frame`, up at frame + 1 at the same place.
    InputTimeline& Tap(int frame, Vector2 position, int finger = 0);
    // Down at `from` at `frame`, then one move a frame over `frames` frames (1 to 100000), the
    // last one reaching `to` at frame + frames, and up there the frame after.
    InputTimeline& Drag(int frame, Vector2 from, Vector2 to, int frames, int finger = 0);
    // Down at `frame`, stationary, up at frame + frames (frames >= 1).
    InputTimeline& Hold(int frame, Vector2 position, int frames, int finger = 0);
    // Down at `frame`, up at frame + frames (frames >= 1).
    InputTimeline& KeyPress(int frame, KeyCode key, int frames = 1);

    // Events ordered by frame, and by insertion within a frame.
    const std::vector<InputEvent>& Events() const { return events_; }
    bool Empty() const { return events_.empty(); }
    // The last frame holding an event; -1 when empty.
    int LastFrame() const;

    // What is held when a timeline starts (Play passes what is held at that moment).
    struct Held {
        std::vector<int> fingers;
        std::vector<KeyCode> keys;
        std::array<bool, MouseButtonCount> buttons{};
    };
    // ArgumentError naming the frame and the event when the events do not fit together: a
    // finger down twice, moved, lifted or cancelled while not down, or down and up in one
    // frame; the same for keys and mouse buttons.
    void Validate(const Held& start) const;
    void Validate() const { Validate(Held{}); }

    // The JSON form, read strictly: {"events": [{"frame": 0, "type": "tap", "position": [x, y]},
    // ...]} with types touchDown, touchMove, touchUp, touchCancel (member "finger", default 0),
    // keyDown, keyUp ("key": a KeyCode name), mouseDown, mouseUp ("button", default 0),
    // mouseMove, and the helpers tap, drag ("from", "to", "frames"), hold ("frames"), keyPress
    // ("frames", default 1). Unknown or mistyped members, a bad value or events that do not fit
    // together are a ContentError naming the source, the event's index and the member.
    static InputTimeline FromJson(std::string_view text, std::string_view source = "input timeline");
    static InputTimeline Load(const std::filesystem::path& file);
    // The events as {"events": [...]} of the primitive types (helpers expanded).
    std::string ToJson() const;

private:
    InputTimeline& Add(InputEvent event);
    std::vector<InputEvent> events_;
};

} // namespace engine
