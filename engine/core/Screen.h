#pragma once

namespace engine {

// The live engine's screen: its size in pixels (origin bottom-left, y up) and its density.
// Starts from EngineSettings::screen; tests and the host may change it between frames.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when the device does not report it.
    static float Dpi();

    // Both sides must be positive (ArgumentError, nothing changed).
    static void SetSize(int width, int height);
    // Must be finite and not negative (ArgumentError); 0 means "not reported".
    static void SetDpi(float dpi);
};

} // namespace engine
