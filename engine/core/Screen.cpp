/*
 * Reads and changes the screen and device settings stored in the current World. Getters and
 * setters work on that one copy, so a change shows at the next read, and getters that return a
 * reference refer to the stored value itself.
 */
#include "engine/core/Screen.h"

#include "engine/core/Device.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {
// Looked up on each call rather than cached, so it follows the current World.
ScreenSettings& S() { return detail::World::Get().settings.screen; }
DeviceSettings& D() { return detail::World::Get().settings.device; }
} // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }

void Screen::SetSize(int width, int height) {
    // Checked before either side is written, so a refused size changes nothing.
    if (width <= 0 || height <= 0)
        throw ArgumentError(fmt::format("a screen of {} x {} pixels is impossible", width, height));
    S().width = width;
    S().height = height;
}

void Screen::SetDpi(float dpi) {
    // isfinite also catches NaN, which the comparison with 0 would let through.
    if (!std::isfinite(dpi) || dpi < 0) throw ArgumentError(fmt::format("a screen density of {} dpi is impossible", dpi));
    S().dpi = dpi;
}

Platform Device::CurrentPlatform() { return D().platform; }

const char* Device::PlatformName(Platform platform) {
    switch (platform) {
    case Platform::Android: return "Android";
    case Platform::IPhone: return "IPhone";
    case Platform::Desktop: return "Desktop";
    }
    // Reached when the value matches none of the cases, such as an integer cast to Platform.
    return "Desktop";
}

const std::string& Device::SystemLanguage() { return D().systemLanguage; }
bool Device::IsDevelopmentBuild() { return D().developmentBuild; }
const std::filesystem::path& Device::StreamingAssets() { return D().streamingAssets; }
const std::filesystem::path& Device::DataDirectory() { return D().dataDirectory; }
void Device::SetPlatform(Platform platform) { D().platform = platform; }
void Device::SetSystemLanguage(std::string language) { D().systemLanguage = std::move(language); }
void Device::SetDevelopmentBuild(bool on) { D().developmentBuild = on; }

} // namespace engine
