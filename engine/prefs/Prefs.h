#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The live engine's preference store (see PreferenceStore): every write is durable at once,
// reads come from memory.
//
//     int level = Prefs::GetInt("Level", 1);
//     Prefs::SetInt("Level", level + 1);
class Prefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // The flush callers ask for; writes are already durable. False while a write keeps failing.
    static bool Save();
};

} // namespace engine
