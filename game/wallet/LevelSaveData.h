#pragma once

#include <cstdint>
#include <string_view>

namespace Save {

// The level number (1 for the first level), kept only in the preference store. It never reads
// below 1: a missing key is written as 1, a stored value below 1 (an old debug write) reads as 1
// with a warning until the next level change rewrites it, and SetLevel stores at least 1.
class LevelSaveData {
public:
    LevelSaveData() = delete;

    static constexpr std::string_view Level = "Level";

    static int32_t GetLevel();
    // Values below 1 are stored as 1, with a warning.
    static void SetLevel(int32_t level);
    // Stores and returns the level + 1 (held at the largest 32-bit value).
    static int32_t IncreaseLevel();
    // Stores and returns the level - 1, never below 1.
    static int32_t DecreaseLevel();
};

} // namespace Save
