/*
 * Answers input queries by forwarding them to the current engine's InputModule, so no input state
 * lives here. What it adds is small: names for key codes, axes combined from held keys, the range
 * check on a touch index, and the choice between touch and mouse as the primary pointer. Play and
 * SetState go the other way and feed the module that the queries then read.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"
#include "engine/input/InputModule.h"

#include <fmt/format.h>

namespace engine {
namespace {

// In KeyCode order; checked against the enumeration's size below.
constexpr std::string_view keyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// Compares lengths only: a code without a name stops the build, but two swapped names would still
// compile and be returned for each other's codes. Insert a name at the position of its enumerator.
static_assert(std::size(keyNames) == static_cast<size_t>(KeyCodeCount), "one name a key code");

// Looked up anew on each call and not cached here, so a query follows whichever engine is current.
InputModule& Module() { return Engine::Current().Module<InputModule>(); }

float AxisOf(const InputModule& input, KeyCode negative, KeyCode negativeAlt, KeyCode positive,
             KeyCode positiveAlt) {
    float value = 0.0f;
    // The two positive keys share one step, so RightArrow and D together give 1, not 2; holding A
    // as well brings the result back to 0.
    if (input.KeyHeld(positive) || input.KeyHeld(positiveAlt)) value += 1.0f;
    if (input.KeyHeld(negative) || input.KeyHeld(negativeAlt)) value -= 1.0f;
    return value;
}

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < std::size(keyNames) ? keyNames[index] : keyNames[0];
}

bool KeyCodeFromName(std::string_view name, KeyCode& key) {
    // Starts at 1, so the text "None" counts as unknown. On a false return, key keeps the caller's
    // value.
    for (size_t i = 1; i < std::size(keyNames); ++i) {
        if (keyNames[i] == name) {
            key = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

int Input::TouchCount() { return static_cast<int>(Module().Touches().size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Module().Touches();
    if (index < 0 || static_cast<size_t>(index) >= touches.size())
        throw ArgumentError(fmt::format("touch index {} is out of range: {} touches this frame", index, touches.size()));
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return Module().Touches(); }

bool Input::GetMouseButtonDown(int button) { return Module().MouseDown(button); }
bool Input::GetMouseButton(int button) { return Module().MouseHeld(button); }
bool Input::GetMouseButtonUp(int button) { return Module().MouseUp(button); }

Vector3 Input::MousePosition() {
    const Vector2 position = Module().MousePosition();
    return {position.x, position.y, 0.0f};
}

Vector2 Input::MouseDelta() { return Module().MouseDelta(); }

bool Input::GetKeyDown(KeyCode key) { return Module().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return Module().KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return Module().KeyUp(key); }

float Input::GetAxisRaw(std::string_view axis) {
    const InputModule& input = Module();
    if (axis == "Horizontal") return AxisOf(input, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (axis == "Vertical") return AxisOf(input, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    throw ArgumentError(fmt::format("unknown input axis \"{}\": the axes are \"Horizontal\" and \"Vertical\"", axis));
}

float Input::GetAxis(std::string_view axis) { return GetAxisRaw(axis); }

bool Input::PrimaryPointer(Vector2& position) {
    const InputModule& input = Module();
    // A touch in its Ended or Canceled frame is still listed and still wins over the mouse. The
    // position is written in both cases; false means it came from the mouse.
    if (!input.Touches().empty()) {
        position = input.Touches().front().position;
        return true;
    }
    position = input.MousePosition();
    return false;
}

const std::vector<PointerSample>& Input::Pointers() { return Module().Pointers(); }

void Input::Play(const InputTimeline& timeline) { Module().Play(timeline); }

void Input::SetState(const InputState& state) { Module().SetState(state); }

} // namespace engine
