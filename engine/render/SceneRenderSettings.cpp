// The scene member "renderSettings": what a scene document sets of the fog, the ambient light
// and the skybox when it is loaded in single mode.
//
//     "renderSettings": {"skybox": "Materials/Sky", "fog": true, "fogMode": "Linear",
//                        "fogColor": [0.44, 0.54, 0.98, 1], "fogStartDistance": 50,
//                        "fogEndDistance": 150, "ambientLight": [0.2, 0.2, 0.2, 1]}
//
// Every member is optional; one left out keeps the value the engine has at the load. A
// "skybox" of null clears the skybox. An unknown member or a missing material fails the scene.

#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <fmt/format.h>
#include <optional>

namespace engine {
namespace {

struct SceneRenderSettings {
    bool setSkybox = false;
    Material* skybox = nullptr;
    std::optional<bool> fog;
    std::optional<FogMode> fogMode;
    std::optional<Color> fogColor;
    std::optional<float> fogStart;
    std::optional<float> fogEnd;
    std::optional<Color> ambient;

    void Apply() const {
        if (setSkybox) RenderSettings::SetSkybox(skybox);
        if (fog) RenderSettings::SetFog(*fog);
        if (fogMode) RenderSettings::SetFogMode(*fogMode);
        if (fogColor) RenderSettings::SetFogColor(*fogColor);
        if (fogStart) RenderSettings::SetFogStartDistance(*fogStart);
        if (fogEnd) RenderSettings::SetFogEndDistance(*fogEnd);
        if (ambient) RenderSettings::SetAmbientLight(*ambient);
    }
};

FogMode ReadFogMode(JsonNode json, ReadContext& where) {
    std::string name;
    detail::ReadString(json, name, where);
    if (name == "Linear") return FogMode::Linear;
    if (name == "Exponential") return FogMode::Exponential;
    if (name == "ExponentialSquared") return FogMode::ExponentialSquared;
    where.Fail(fmt::format("unknown fog mode \"{}\" (Linear, Exponential or ExponentialSquared)", name));
}

std::function<void()> ReadRenderSettings(JsonNode json, ReadContext& where) {
    if (json.Kind() != JsonKind::Object) where.Fail("expected an object of render settings");
    SceneRenderSettings settings;
    for (auto [key, value] : json.Members()) {
        where.fieldPath = {"renderSettings", std::string(key)};
        if (key == "skybox") {
            settings.setSkybox = true;
            if (value.Kind() == JsonKind::Null) continue;
            std::string path;
            detail::ReadString(value, path, where);
            settings.skybox = Resources::Load<Material>(path);
            if (settings.skybox == nullptr) where.Fail(fmt::format("missing material \"{}\"", path));
        } else if (key == "fog") {
            bool on = false;
            detail::ReadBool(value, on, where);
            settings.fog = on;
        } else if (key == "fogMode") {
            settings.fogMode = ReadFogMode(value, where);
        } else if (key == "fogColor") {
            Color color;
            detail::ReadColor(value, color, where);
            settings.fogColor = color;
        } else if (key == "fogStartDistance") {
            settings.fogStart = static_cast<float>(detail::ReadNumber(value, where));
        } else if (key == "fogEndDistance") {
            settings.fogEnd = static_cast<float>(detail::ReadNumber(value, where));
        } else if (key == "ambientLight") {
            Color color;
            detail::ReadColor(value, color, where);
            settings.ambient = color;
        } else {
            where.Fail(fmt::format("unknown render settings member \"{}\"", key));
        }
    }
    where.fieldPath.clear();
    return [settings] { settings.Apply(); };
}

const bool renderSettingsMember = (detail::AddSceneMember("renderSettings", ReadRenderSettings), true);

} // namespace
} // namespace engine
