#pragma once

namespace Pellarin::Utilities {

// Device vibration for the game's feedback moments, through the engine's haptics service.
class VibrationUtils {
public:
    enum class VibrationType { ExtraSmall = 0, Light = 1, Medium = 2, Strong = 3, Double = 4, DoubleLight = 5, Triple = 6 };

    // Does nothing, for every type: patterned vibrations have no device service behind them.
    static void Vibrate(VibrationType type);
    // One plain device vibration.
    static void StrongVibrate();
    // One device vibration, only when more than `max` seconds of real (unscaled) time have
    // passed since the last one this let through; otherwise nothing. The first allowed moment
    // is `max` seconds after start, since the last vibration counts as time 0.
    static void VibrateWithCustomMax(float max);

    // Unscaled time of the last vibration VibrateWithCustomMax let through; 0 at the start of
    // each engine.
    static double LastVibration();
};

} // namespace Pellarin::Utilities
