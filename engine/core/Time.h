#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The live engine's clocks. Game (scaled) time advances by the frame length times the time
// scale and stands still at scale 0; unscaled time is the simulation's real time since start
// and always advances. Clocks are kept in double precision and read as float; the AsDouble
// forms exist for code that accumulates.
class Time {
public:
    // Scaled seconds of this frame; inside a physics step, the fixed step length.
    static float DeltaTime();
    static float GameTime();
    static double GameTimeAsDouble();
    // The game time as log lines print it: "71.42 s".
    static std::string GameTimeText();
    static float UnscaledDeltaTime();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();

    // Length of a fixed (physics) step in game seconds; 0.02 by default.
    static float FixedStep();
    static void SetFixedStep(float seconds);
    static bool InPhysicsStep();

    // One value, the last writer wins. Negative or non-finite values are refused with an error
    // log and the old value kept.
    static float Scale();
    static void SetScale(float scale);

    // The number of the current frame: 0 before the first Step, then 1, 2, ...
    static int64_t FrameCount();
    // Milliseconds of unscaled time, wrapping in 32 bits like a system tick counter.
    static int32_t TickCount();

    // The frame rate the game asks for; the host uses it as the default frame length.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace engine
