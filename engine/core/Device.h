#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <string>

namespace engine {

// The device the live engine stands in for, from EngineSettings::device: the platform, the
// system language, whether this is a development build, and the folders of shipped files
// and of the services' own data.
class Device {
public:
    static Platform CurrentPlatform();
    static const char* PlatformName(Platform platform); // "Android", "IPhone", "Desktop"
    static const std::string& SystemLanguage();
    static bool IsDevelopmentBuild();
    static const std::filesystem::path& StreamingAssets();
    // Empty when the services keep their data in memory.
    static const std::filesystem::path& DataDirectory();

    static void SetPlatform(Platform platform);
    static void SetSystemLanguage(std::string language);
    static void SetDevelopmentBuild(bool on);
};

} // namespace engine
