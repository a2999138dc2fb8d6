/*
 * Builds, checks and converts scripted input, a list of touch, key and mouse events sorted by
 * frame. The builders check their own arguments and store through Add; helpers such as Drag call
 * the primitive builders, so events_ holds primitive kinds only. Reading goes from FromJson to
 * ReadEvent, where an EventReader fetches typed members, and on to the same builders, so a file
 * and a caller in code meet the same checks. Validate then replays the whole list, relying on the
 * frame order Add keeps. FromJson turns an ArgumentError into a failure of its ReadContext, whose
 * fieldPath tells where in the document it arose.
 */
#include "engine/input/InputTimeline.h"

#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/text/JsonDocument.h"
#include "engine/text/JsonWriter.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Frames stay far from int overflow whatever a helper adds to them.
constexpr int64_t maxFrame = 1'000'000'000;
// Drag stores a down, one move a frame and an up, so the longest drag adds 100,002 events.
constexpr int maxDragFrames = 100'000;

// Takes 64 bits so that helpers can pass a sum such as frame + frames + 1 and have it checked
// before it is narrowed; the same sum in int could overflow first.
int CheckFrame(int64_t frame, std::string_view what) {
    if (frame < 0 || frame > maxFrame)
        throw ArgumentError(fmt::format("{}: frame {} is outside [0, {}]", what, frame, maxFrame));
    // Lossless, because maxFrame fits an int.
    return static_cast<int>(frame);
}

// Sets no upper limit on the id; the JSON reader has its own in ReadEvent.
void CheckFinger(int finger, std::string_view what) {
    if (finger < 0) throw ArgumentError(fmt::format("{}: finger id {} is negative", what, finger));
}

// Validate uses the button as an index into arrays of MouseButtonCount, so an event must not be
// stored without this check.
void CheckButton(int button, std::string_view what) {
    if (button < 0 || button >= MouseButtonCount)
        throw ArgumentError(fmt::format("{}: mouse button {} is not 0, 1 or 2", what, button));
}

// Validate uses the key's number as a position in a bitset of KeyCodeCount bits, hence the upper
// bound.
void CheckKey(KeyCode key, std::string_view what) {
    if (key == KeyCode::None || static_cast<int>(key) >= KeyCodeCount)
        throw ArgumentError(fmt::format("{}: no such key code ({})", what, static_cast<int>(key)));
}

// Rejects NaN as well as the infinities. Finite coordinates have no limit here, so positions that
// are negative or far outside a screen pass.
void CheckPosition(Vector2 position, std::string_view what) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        throw ArgumentError(fmt::format("{}: position ({}, {}) is not finite", what, position.x, position.y));
}

// Zero is refused because a hold or key press of no frames would go down and up in one frame,
// which Validate rejects. The upper bound only limits the length; callers still check the end
// frame with CheckFrame.
void CheckFrames(int frames, std::string_view what) {
    if (frames < 1 || frames > maxFrame)
        throw ArgumentError(fmt::format("{}: {} frames is outside [1, {}]", what, frames, maxFrame));
}

// These strings are the ones ReadEvent compares against, so what ToJson writes can be read back. A
// new kind needs its name in both places. The switch has no default, which lets a compiler warn
// about a kind left out.
std::string_view TypeName(InputEventKind kind) {
    switch (kind) {
    case InputEventKind::TouchDown: return "touchDown";
    case InputEventKind::TouchMove: return "touchMove";
    case InputEventKind::TouchUp: return "touchUp";
    case InputEventKind::TouchCancel: return "touchCancel";
    case InputEventKind::KeyDown: return "keyDown";
    case InputEventKind::KeyUp: return "keyUp";
    case InputEventKind::MouseDown: return "mouseDown";
    case InputEventKind::MouseUp: return "mouseUp";
    case InputEventKind::MouseMove: return "mouseMove";
    }
    return "?";
}

// Words an event for Validate's errors, for example "frame 12: touchUp of finger 0". It names only
// what the kind uses, as the other members hold filler values.
std::string Describe(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
        return fmt::format("frame {}: {} of finger {}", event.frame, TypeName(event.kind), event.finger);
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
        return fmt::format("frame {}: {} of key {}", event.frame, TypeName(event.kind), KeyCodeName(event.key));
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp:
        return fmt::format("frame {}: {} of mouse button {}", event.frame, TypeName(event.kind), event.button);
    case InputEventKind::MouseMove:
        return fmt::format("frame {}: mouseMove", event.frame);
    }
    return "?";
}

// --- the JSON form ---

class EventReader {
public:
    EventReader(JsonNode json, ReadContext& context) : json_(json), context_(context) {}

    // Called before the type's own members are read, so that a misspelling is reported as such: a
    // tap with "postion" fails on that unknown member, not on a missing "position". "frame" and
    // "type" belong to each event and need not be listed.
    void Allow(std::initializer_list<std::string_view> names) {
        for (auto [name, value] : json_.Members()) {
            if (name == "frame" || name == "type") continue;
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                context_.fieldPath.emplace_back(name);
                context_.Fail(fmt::format("unknown member for a \"{}\" event", type_));
            }
        }
    }
    void SetType(std::string_view type) { type_ = type; }

    // The fallback stands in for an absent member only; one that is present with a bad value still
    // fails. min and max must lie within int, since the result is narrowed to it.
    int Integer(std::string_view name, int64_t min, int64_t max, std::optional<int> fallback = std::nullopt) {
        const JsonNode value = json_[name];
        if (value.IsAbsent()) {
            if (fallback) return *fallback;
            Missing(name);
        }
        Enter(name);
        const auto result = static_cast<int>(detail::ReadInteger(value, min, max, context_));
        context_.fieldPath.pop_back();
        return result;
    }

    // Has no fallback: callers for which the position is optional ask Has first.
    Vector2 Position(std::string_view name) {
        const JsonNode value = json_[name];
        if (value.IsAbsent()) Missing(name);
        Enter(name);
        if (value.Kind() != JsonKind::Array || value.Count() != 2) context_.Fail("expected [x, y]");
        float xy[2];
        for (size_t i = 0; i < 2; ++i) {
            const JsonNode element = value[i];
            const double number = element.Number();
            // The comparison is negated so that NaN, for which every comparison is false, fails
            // too. The limit also keeps the cast to float in range: 1e39 is a valid double but is
            // refused here.
            if (element.Kind() != JsonKind::Number || !(std::fabs(number) <= FLT_MAX)) context_.Fail("expected [x, y]");
            xy[i] = static_cast<float>(number);
        }
        context_.fieldPath.pop_back();
        return {xy[0], xy[1]};
    }
    bool Has(std::string_view name) const { return !json_[name].IsAbsent(); }

    // The builder that receives the key still applies CheckKey to it.
    KeyCode Key() {
        const JsonNode value = json_["key"];
        if (value.IsAbsent()) Missing("key");
        Enter("key");
        KeyCode key = KeyCode::None;
        if (value.Kind() != JsonKind::String) context_.Fail("expected a key code name such as \"Space\"");
        if (!KeyCodeFromName(value.Text(), key)) context_.Fail(fmt::format("unknown key code \"{}\"", value.Text()));
        context_.fieldPath.pop_back();
        return key;
    }

private:
    void Enter(std::string_view name) { context_.fieldPath.emplace_back(name); }
    // Leaves the member's name off fieldPath, as there is no such member to point to; the message
    // carries the name instead.
    [[noreturn]] void Missing(std::string_view name) {
        context_.Fail(fmt::format("a \"{}\" event needs the member \"{}\"", type_, name));
    }
    JsonNode json_;
    ReadContext& context_;
    // A view of the type's text, not a copy, so the text must outlive the reader.
    std::string_view type_;
};

// Adds the event or events that one JSON object stands for. Failures of form go through context,
// while the builders it calls may throw ArgumentError, which FromJson catches.
void ReadEvent(JsonNode json, InputTimeline& timeline, ReadContext& context) {
    if (json.Kind() != JsonKind::Object) context.Fail("an event is {\"frame\": n, \"type\": \"...\", ...}");
    EventReader reader(json, context);
    const JsonNode typeNode = json["type"];
    // An absent "type" ends up here too, since its kind is not String.
    if (typeNode.Kind() != JsonKind::String) {
        context.fieldPath.emplace_back("type");
        context.Fail("expected the event's type as a string");
    }
    const std::string_view type = typeNode.Text();
    // Must come before the first read that can fail for a missing member, because that message
    // quotes the type.
    reader.SetType(type);
    const int frame = reader.Integer("frame", 0, maxFrame);
    // 1,048,576, a tighter limit than the builders set, as they take any id that is not negative.
    const int maxFinger = 1 << 20;
    if (type == "touchDown" || type == "touchMove" || type == "touchUp") {
        reader.Allow({"finger", "position"});
        const int finger = reader.Integer("finger", 0, maxFinger, 0);
        // Without a position the overload that stores hasPosition = false is used, so the finger
        // lifts where it is. Passing a default position instead would move it.
        if (type == "touchUp" && !reader.Has("position")) {
            timeline.TouchUp(frame, finger);
            return;
        }
        const Vector2 position = reader.Position("position");
        if (type == "touchDown") timeline.TouchDown(frame, finger, position);
        else if (type == "touchMove") timeline.TouchMove(frame, finger, position);
        else timeline.TouchUp(frame, finger, position);
    } else if (type == "touchCancel") {
        reader.Allow({"finger"});
        timeline.TouchCancel(frame, reader.Integer("finger", 0, maxFinger, 0));
    } else if (type == "keyDown" || type == "keyUp") {
        reader.Allow({"key"});
        const KeyCode key = reader.Key();
        if (type == "keyDown") timeline.KeyDown(frame, key);
        else timeline.KeyUp(frame, key);
    } else if (type == "mouseDown" || type == "mouseUp") {
        reader.Allow({"button", "position"});
        const int button = reader.Integer("button", 0, MouseButtonCount - 1, 0);
        // The same choice as for touchUp: no position means the button is released where the mouse
        // is.
        if (type == "mouseUp" && !reader.Has("position")) {
            timeline.MouseUp(frame, button);
            return;
        }
        const Vector2 position = reader.Position("position");
        if (type == "mouseDown") timeline.MouseDown(frame, button, position);
        else timeline.MouseUp(frame, button, position);
    } else if (type == "mouseMove") {
        reader.Allow({"position"});
        timeline.MouseMove(frame, reader.Position("position"));
    } else if (type == "tap") {
        reader.Allow({"finger", "position"});
        const int finger = reader.Integer("finger", 0, maxFinger, 0);
        timeline.Tap(frame, reader.Position("position"), finger);
    } else if (type == "drag") {
        reader.Allow({"finger", "from", "to", "frames"});
        const int finger = reader.Integer("finger", 0, maxFinger, 0);
        const Vector2 from = reader.Position("from");
        const Vector2 to = reader.Position("to");
        // The range here is only the general one for frame counts. Drag applies its own limit of
        // maxDragFrames, and its ArgumentError is then reported against this event.
        timeline.Drag(frame, from, to, reader.Integer("frames", 1, maxFrame), finger);
    } else if (type == "hold") {
        reader.Allow({"finger", "position", "frames"});
        const int finger = reader.Integer("finger", 0, maxFinger, 0);
        const Vector2 position = reader.Position("position");
        timeline.Hold(frame, position, reader.Integer("frames", 1, maxFrame), finger);
    } else if (type == "keyPress") {
        reader.Allow({"key", "frames"});
        const KeyCode key = reader.Key();
        timeline.KeyPress(frame, key, reader.Integer("frames", 1, maxFrame, 1));
    } else {
        // The name is pushed by hand because "type" was not read through the reader.
        context.fieldPath.emplace_back("type");
        context.Fail(fmt::format("unknown event type \"{}\"", type));
    }
}

} // namespace

// The only way into events_, and so the keeper of its order. An event later than or level with the
// last one goes to the end; an earlier one shifts those after it.
InputTimeline& InputTimeline::Add(InputEvent event) {
    // Kept sorted by frame; insertion order within a frame.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](int frame, const InputEvent& other) { return frame < other.frame; });
    // upper_bound gives the place after the events of an equal frame: with frames 0, 3, 3, 5
    // stored, another 3 goes in before the 5. lower_bound would put it before the other 3s and
    // reverse their order.
    events_.insert(at, event);
    return *this;
}

// As in the other primitive builders, the checks come before Add, so a rejected call leaves the
// timeline unchanged.
InputTimeline& InputTimeline::TouchDown(int frame, int finger, Vector2 position) {
    CheckFrame(frame, "touch down");
    CheckFinger(finger, "touch down");
    CheckPosition(position, "touch down");
    return Add({frame, InputEventKind::TouchDown, finger, 0, KeyCode::None, position, true});
}

InputTimeline& InputTimeline::TouchMove(int frame, int finger, Vector2 position) {
    CheckFrame(frame, "touch move");
    CheckFinger(finger, "touch move");
    CheckPosition(position, "touch move");
    return Add({frame, InputEventKind::TouchMove, finger, 0, KeyCode::None, position, true});
}

InputTimeline& InputTimeline::TouchUp(int frame, int finger, Vector2 position) {
    CheckFrame(frame, "touch up");
    CheckFinger(finger, "touch up");
    CheckPosition(position, "touch up");
    return Add({frame, InputEventKind::TouchUp, finger, 0, KeyCode::None, position, true});
}

// The empty position is filler; hasPosition = false marks it as not to be used.
InputTimeline& InputTimeline::TouchUp(int frame, int finger) {
    CheckFrame(frame, "touch up");
    CheckFinger(finger, "touch up");
    return Add({frame, InputEventKind::TouchUp, finger, 0, KeyCode::None, {}, false});
}

InputTimeline& InputTimeline::TouchCancel(int frame, int finger) {
    CheckFrame(frame, "touch cancel");
    CheckFinger(finger, "touch cancel");
    return Add({frame, InputEventKind::TouchCancel, finger, 0, KeyCode::None, {}, false});
}

InputTimeline& InputTimeline::KeyDown(int frame, KeyCode key) {
    CheckFrame(frame, "key down");
    CheckKey(key, "key down");
    return Add({frame, InputEventKind::KeyDown, 0, 0, key, {}, false});
}

InputTimeline& InputTimeline::KeyUp(int frame, KeyCode key) {
    CheckFrame(frame, "key up");
    CheckKey(key, "key up");
    return Add({frame, InputEventKind::KeyUp, 0, 0, key, {}, false});
}

InputTimeline& InputTimeline::MouseDown(int frame, int button, Vector2 position) {
    CheckFrame(frame, "mouse down");
    CheckButton(button, "mouse down");
    CheckPosition(position, "mouse down");
    return Add({frame, InputEventKind::MouseDown, 0, button, KeyCode::None, position, true});
}

InputTimeline& InputTimeline::MouseUp(int frame, int button, Vector2 position) {
    CheckFrame(frame, "mouse up");
    CheckButton(button, "mouse up");
    CheckPosition(position, "mouse up");
    return Add({frame, InputEventKind::MouseUp, 0, button, KeyCode::None, position, true});
}

InputTimeline& InputTimeline::MouseUp(int frame, int button) {
    CheckFrame(frame, "mouse up");
    CheckButton(button, "mouse up");
    return Add({frame, InputEventKind::MouseUp, 0, button, KeyCode::None, {}, false});
}

InputTimeline& InputTimeline::MouseMove(int frame, Vector2 position) {
    CheckFrame(frame, "mouse move");
    CheckPosition(position, "mouse move");
    return Add({frame, InputEventKind::MouseMove, 0, 0, KeyCode::None, position, true});
}

InputTimeline& InputTimeline::Tap(int frame, Vector2 position, int finger) {
    // Checks the frame of the up before the down is stored. Otherwise a tap at maxFrame would
    // leave a finger down with no up.
    CheckFrame(int64_t{frame} + 1, "tap");
    TouchDown(frame, finger, position);
    return TouchUp(frame + 1, finger, position);
}

// Drag(10, {100, 500}, {900, 500}, 8) goes down at frame 10, moves at frames 11 to 18 and lifts at
// 19. The first move is at x = 200 and the fourth, halfway, at x = 500.
InputTimeline& InputTimeline::Drag(int frame, Vector2 from, Vector2 to, int frames, int finger) {
    CheckFrames(frames, "drag");
    // One event a frame: a bound keeps a mistyped length from filling the memory.
    if (frames > maxDragFrames)
        throw ArgumentError(fmt::format("drag: {} frames is more than the {} a drag may last", frames, maxDragFrames));
    CheckFrame(int64_t{frame} + frames + 1, "drag");
    // Checked ahead of the down, since the builders would notice a bad `to` only after the down
    // had been stored.
    CheckPosition(to, "drag");
    TouchDown(frame, finger, from);
    for (int step = 1; step <= frames; ++step) {
        // The last step takes `to` itself, so rounding in the interpolation cannot leave the drag
        // short of it. The cast matters: dividing the integers would give 0 for every step before
        // the last.
        const Vector2 at = step == frames ? to : Vector2::LerpUnclamped(from, to, static_cast<float>(step) / frames);
        TouchMove(frame + step, finger, at);
    }
    return TouchUp(frame + frames + 1, finger, to);
}

// Stores just two events, as a finger with no event stays where it is: Hold(5, p, 3) goes down at
// 5 and up at 8.
InputTimeline& InputTimeline::Hold(int frame, Vector2 position, int frames, int finger) {
    CheckFrames(frames, "hold");
    CheckFrame(int64_t{frame} + frames, "hold");
    TouchDown(frame, finger, position);
    return TouchUp(frame + frames, finger, position);
}

// With the default of one frame, a press at 30 is released at 31.
InputTimeline& InputTimeline::KeyPress(int frame, KeyCode key, int frames) {
    CheckFrames(frames, "key press");
    CheckFrame(int64_t{frame} + frames, "key press");
    KeyDown(frame, key);
    return KeyUp(frame + frames, key);
}

// The back is the highest frame only because Add keeps the list sorted.
int InputTimeline::LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

// Replays the events on copies of the starting state and throws at the first that does not fit.
// Whatever is still held at the end is accepted, so a timeline may finish with a finger or key
// down.
void InputTimeline::Validate(const Held& start) const {
    std::vector<int> fingers = start.fingers;
    std::bitset<KeyCodeCount> keys;
    // These keys come from the caller and not through CheckKey; bitset::set throws
    // std::out_of_range for a number beyond its size.
    for (KeyCode key : start.keys) keys.set(static_cast<size_t>(key));
    std::array<bool, MouseButtonCount> buttons = start.buttons;

    // What changed in the frame being checked: a finger, key or button changes once a frame.
    int frame = -1;
    std::vector<int> changedFingers;
    std::bitset<KeyCodeCount> changedKeys;
    std::array<bool, MouseButtonCount> changedButtons{};

    auto fail = [](const InputEvent& event, std::string_view problem) {
        throw ArgumentError(fmt::format("input timeline, {}: {}", Describe(event), problem));
    };
    for (const InputEvent& event : events_) {
        // Events of one frame are neighbours in the sorted list, so a new frame number means the
        // previous frame is complete and its changes can be forgotten.
        if (event.frame != frame) {
            frame = event.frame;
            changedFingers.clear();
            changedKeys.reset();
            changedButtons = {};
        }
        // Worked out for each kind of event, but used only by the touch cases; for keys and the
        // mouse, finger is filler.
        const bool fingerHeld = std::find(fingers.begin(), fingers.end(), event.finger) != fingers.end();
        const bool fingerChanged =
            std::find(changedFingers.begin(), changedFingers.end(), event.finger) != changedFingers.end();
        const auto key = static_cast<size_t>(event.key);
        const auto button = static_cast<size_t>(event.button);
        switch (event.kind) {
        case InputEventKind::TouchDown:
            if (fingerHeld) fail(event, "the finger is already down");
            // One mark covers both directions: a finger that is not held yet has changed in this
            // frame can only have gone up. Up at 5 and down at 5 is refused, down at 6 is fine.
            if (fingerChanged) fail(event, "the finger already went up in this frame");
            fingers.push_back(event.finger);
            changedFingers.push_back(event.finger);
            break;
        // A move is not recorded as a change, so a finger may move several times in a frame, and
        // also in the frame where it goes down or up.
        case InputEventKind::TouchMove:
            if (!fingerHeld) fail(event, "the finger is not down");
            break;
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel:
            if (!fingerHeld) fail(event, "the finger is not down");
            if (fingerChanged) fail(event, "the finger went down in this frame");
            std::erase(fingers, event.finger);
            changedFingers.push_back(event.finger);
            break;
        case InputEventKind::KeyDown:
            if (keys.test(key)) fail(event, "the key is already down");
            if (changedKeys.test(key)) fail(event, "the key already went up in this frame");
            keys.set(key);
            changedKeys.set(key);
            break;
        case InputEventKind::KeyUp:
            if (!keys.test(key)) fail(event, "the key is not down");
            if (changedKeys.test(key)) fail(event, "the key went down in this frame");
            keys.reset(key);
            changedKeys.set(key);
            break;
        case InputEventKind::MouseDown:
            if (buttons[button]) fail(event, "the button is already down");
            if (changedButtons[button]) fail(event, "the button already went up in this frame");
            buttons[button] = true;
            changedButtons[button] = true;
            break;
        case InputEventKind::MouseUp:
            if (!buttons[button]) fail(event, "the button is not down");
            if (changedButtons[button]) fail(event, "the button went down in this frame");
            buttons[button] = false;
            changedButtons[button] = true;
            break;
        case InputEventKind::MouseMove:
            break;
        }
    }
}

// Parses and checks the form first, then adds the events one by one, and validates only once all
// are in: the file may list them in any frame order, and Add sorts them.
InputTimeline InputTimeline::FromJson(std::string_view text, std::string_view source) {
    ReadContext context;
    context.file = source;
    const JsonDocument document = JsonDocument::Parse(text, JsonSyntax::Strict);
    if (!document.IsValid()) context.Fail(fmt::format("malformed JSON: {}", document.Error().ToString()));
    const JsonNode root = document.Root();
    if (root.Kind() != JsonKind::Object) context.Fail("an input timeline is {\"events\": [...]}");
    for (auto [name, value] : root.Members()) {
        if (name != "events") context.Fail(fmt::format("unknown timeline member \"{}\"", name));
    }
    const JsonNode events = root["events"];
    // Also catches a missing "events" member. An empty array passes and gives an empty timeline.
    if (events.Kind() != JsonKind::Array) context.Fail("an input timeline is {\"events\": [...]}");
    InputTimeline timeline;
    for (size_t i = 0; i < events.Count(); ++i) {
        // Replaces the whole path instead of pushing, so each event starts from a clean one such
        // as events[2].
        context.fieldPath.assign(1, fmt::format("events[{}]", i));
        try {
            ReadEvent(events[i], timeline, context);
        } catch (const ArgumentError& error) {
            context.Fail(error.what());
        }
    }
    // A misfit is found in the sorted and expanded list, whose positions need not match the
    // indices in the file. The path is therefore cleared, and Validate's message names the frame
    // and event instead.
    context.fieldPath.clear();
    try {
        // Assumes nothing is held at the start, so a file that opens by lifting a finger or key is
        // refused, even if it would be held when the timeline is played.
        timeline.Validate();
    } catch (const ArgumentError& error) {
        context.Fail(error.what());
    }
    return timeline;
}

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
    // Binary mode hands the parser the file's bytes without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), file.string());
}

// Works from the stored events, so a tap at frame 0 is written as a touchDown at 0 and a touchUp
// at 1.
std::string InputTimeline::ToJson() const {
    JsonWriter out;
    out.BeginObject();
    out.Key("events");
    out.BeginArray();
    for (const InputEvent& event : events_) {
        out.BeginObject();
        out.Key("frame");
        out.Int(event.frame);
        out.Key("type");
        out.String(TypeName(event.kind));
        switch (event.kind) {
        case InputEventKind::TouchDown:
        case InputEventKind::TouchMove:
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel:
            out.Key("finger");
            out.Int(event.finger);
            break;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            out.Key("key");
            out.String(KeyCodeName(event.key));
            break;
        case InputEventKind::MouseDown:
        case InputEventKind::MouseUp:
            out.Key("button");
            out.Int(event.button);
            break;
        case InputEventKind::MouseMove:
            break;
        }
        // An up stored without a position is written without one, so reading it back picks the
        // same overload. Keys and cancels must not carry the member, because Allow rejects it for
        // those types.
        if (event.hasPosition && event.kind != InputEventKind::KeyDown && event.kind != InputEventKind::KeyUp &&
            event.kind != InputEventKind::TouchCancel) {
            out.Key("position");
            out.Floats({event.position.x, event.position.y});
        }
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return out.Take();
}

} // namespace engine
