#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class InputTimeline;

// What a finger did this frame. A touch is reported Ended or Canceled in its last frame and is
// gone in the next; a finger that did not move this frame is Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;          // kept while the finger is held
    Vector2 position;          // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;     // movement since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
};

// Key codes the engine knows. Names (KeyCodeName, KeyCodeFromName) are the enumerator names.
enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count // not a key: the number of codes
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int MouseButtonCount = 3; // 0 left, 1 right, 2 middle

// "Keypad5"; "None" for codes out of range.
std::string_view KeyCodeName(KeyCode key);
// The code of a name (exact, case-sensitive); false when the name is unknown.
bool KeyCodeFromName(std::string_view name, KeyCode& key);

// One pointer as the UI sees it this frame. down: pressed this frame; held: pressed now (the
// down frame included, the up frame not); up: released (or, for a touch, cancelled) this frame.
struct PointerSample {
    int pointerId = 0; // a touch's finger id; the mouse: -1 left, -2 right, -3 middle button
    Vector2 position;
    Vector2 delta;
    bool down = false;
    bool held = false;
    bool up = false;
    bool isMouse = false;
    bool canceled = false; // a touch ended by the system rather than lifted
};

// The input state of one frame, as tests set it directly (Input::SetState). Keys listed in
// keysDown or keysHeld count as held, so a key that went down need not be listed twice.
struct InputState {
    std::vector<Touch> touches;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    std::array<bool, MouseButtonCount> mouseDown{};
    std::array<bool, MouseButtonCount> mouseHeld{};
    std::array<bool, MouseButtonCount> mouseUp{};
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysUp;
};

// The live engine's input of this frame, sampled at the input step of the frame (step 3, see
// Engine.h) from the scripted source. Touches and the mouse are separate sources: the engine
// never turns a touch into mouse buttons or the mouse into a touch.
class Input {
public:
    // --- touches -----------------------------------------------------------------------------
    static int TouchCount();
    // Touches in the order their fingers went down; ArgumentError when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // --- mouse (buttons 0-2; another button is an ArgumentError) --------------------------------
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, z = 0. Kept between frames.
    static Vector3 MousePosition();
    static Vector2 MouseDelta();

    // --- keys ----------------------------------------------------------------------------------
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- axes ----------------------------------------------------------------------------------
    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, S/W): -1, 0 or +1;
    // opposite keys held together cancel. Another name is an ArgumentError.
    static float GetAxisRaw(std::string_view axis);
    // The same values: input is not smoothed.
    static float GetAxis(std::string_view axis);

    // --- pointers ------------------------------------------------------------------------------
    // Touch 0 when any touch exists, else the mouse. Returns whether that was a touch.
    static bool PrimaryPointer(Vector2& position);
    // This frame's pointers: the touches by index, then the mouse if a button went down, is
    // held or went up this frame, or it moved.
    static const std::vector<PointerSample>& Pointers();

    // --- scripting -----------------------------------------------------------------------------
    // Replaces the scripted timeline. Its frame 0 is the next frame sampled; it continues from
    // what is held now (fingers, keys, buttons). ArgumentError when the timeline does not fit
    // that state (a move of a finger that is not down, a key pressed twice...).
    static void Play(const InputTimeline& timeline);
    // The input of the current frame until the next sampling, and of that sampled frame, so
    // both code called directly and the next Step see it; the scripted source (with what it
    // holds) takes over again the frame after. ArgumentError for an impossible state (two
    // touches with one finger id, a key code out of range).
    static void SetState(const InputState& state);
};

} // namespace engine
