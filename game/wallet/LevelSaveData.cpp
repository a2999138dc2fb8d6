/*
 * Reads and changes the level number straight in the preference store. Both step methods start
 * from GetLevel, so a stored value below 1 counts as 1 before the step: a stored -4 increases to 2
 * and decreases to 1.
 */
#include "game/wallet/LevelSaveData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <limits>

namespace Save {

int32_t LevelSaveData::GetLevel() {
    if (!engine::Prefs::HasKey(Level)) {
        engine::Prefs::SetInt(Level, 1);
        return 1;
    }
    const int32_t stored = engine::Prefs::GetInt(Level, 1);
    if (stored < 1) {
        engine::Log::Warning("Stored level {0} is below 1: level 1 is used", stored);
        return 1;
    }
    return stored;
}

void LevelSaveData::SetLevel(int32_t level) {
    if (level < 1) {
        engine::Log::Warning("Level {0} is below 1: level 1 is stored", level);
        level = 1;
    }
    engine::Prefs::SetInt(Level, level);
}

int32_t LevelSaveData::IncreaseLevel() {
    const int32_t level = GetLevel();
    // Tested before adding, since level + 1 would overflow a signed integer here.
    if (level == std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("Level {0} is the last one: it stays", level);
        engine::Prefs::SetInt(Level, level);
        return level;
    }
    engine::Prefs::SetInt(Level, level + 1);
    return level + 1;
}

int32_t LevelSaveData::DecreaseLevel() {
    const int32_t level = GetLevel();
    // Level 5 gives 4; level 1 gives 0, which fails the test, so 1 is stored again.
    const int32_t lower = level - 1 > 1 ? level - 1 : 1; // GetLevel is at least 1: no wrap
    engine::Prefs::SetInt(Level, lower);
    return lower;
}

} // namespace Save
