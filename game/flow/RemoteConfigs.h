#pragma once

// Fixed start-up values.
class RemoteConfigs {
public:
    RemoteConfigs() = delete;

    // The engine's target frame rate, set when loading ends.
    static constexpr int TargetFrameRate = 60;
    // Kept for the frame-rate test's callers; nothing reads it yet.
    static constexpr int PerformanceMinFPS = 40;
};
