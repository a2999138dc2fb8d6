/*
 * Implements the static settings accessors and Light's checked intensity setter. The settings
 * classes hold no data themselves: each call goes through State to the render module of the engine
 * current at that moment, so nothing carries over in statics here. Setters that check their
 * argument do so before storing, and a refused value leaves the old one in place.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Errors.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

detail::RenderModule& State() { return detail::RenderModule::Get(); }

// Refuses NaN and both infinities but lets negative numbers through; start and end distance are
// not compared with each other either. `what` completes the error message.
float Finite(float value, const char* what) {
    if (!std::isfinite(value)) throw ArgumentError(fmt::format("the {} must be finite, not {}", what, value));
    return value;
}

} // namespace

bool RenderSettings::Fog() { return State().fog.on; }
void RenderSettings::SetFog(bool on) { State().fog.on = on; }
Color RenderSettings::FogColor() { return State().fog.color; }
void RenderSettings::SetFogColor(Color color) { State().fog.color = color; }
FogMode RenderSettings::GetFogMode() { return State().fog.mode; }
void RenderSettings::SetFogMode(FogMode mode) { State().fog.mode = mode; }
float RenderSettings::FogStartDistance() { return State().fog.start; }
void RenderSettings::SetFogStartDistance(float distance) { State().fog.start = Finite(distance, "fog start distance"); }
float RenderSettings::FogEndDistance() { return State().fog.end; }
void RenderSettings::SetFogEndDistance(float distance) { State().fog.end = Finite(distance, "fog end distance"); }
float RenderSettings::FogDensity() { return State().fog.density; }
void RenderSettings::SetFogDensity(float density) { State().fog.density = Finite(density, "fog density"); }
Color RenderSettings::AmbientLight() { return State().ambient; }
void RenderSettings::SetAmbientLight(Color color) { State().ambient = color; }
Material* RenderSettings::Skybox() { return State().skybox; }
// Keeps the bare pointer without taking ownership, so the material must live as long as it is set
// here.
void RenderSettings::SetSkybox(Material* material) { State().skybox = material; }

bool QualitySettings::Shadows() { return State().shadows; }
void QualitySettings::SetShadows(bool on) { State().shadows = on; }
int QualitySettings::Level() { return State().qualityLevel; }
void QualitySettings::SetLevel(int level) {
    if (level < 0) throw ArgumentError(fmt::format("a quality level is not negative, not {}", level));
    State().qualityLevel = level;
}

void Light::SetIntensity(float value) {
    // Written as a negated condition so that NaN, for which value >= 0 is false, is refused too.
    // Zero is accepted.
    if (!(value >= 0 && std::isfinite(value)))
        throw ArgumentError(fmt::format("{}: a light's intensity must be finite and not negative, not {}", Describe(), value));
    intensity = value;
}

} // namespace engine
