#pragma once

// An engine on the shipped content with a scripted services backend and the shipped audio
// manager, as the game scene starts them; what the run tracked and played is read back here.

#include "engine/audio/AudioPlays.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace GameTests {

// The centre of a UI object's rectangle in world space (screen space on an overlay canvas).
inline engine::Vector3 RectCentre(const engine::Object& object) {
    engine::Vector3 corners[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

// Serves the items of a shipped remote configuration (relative to the assets) and finishes the
// backend's initialisation.
inline void ServeRemoteConfig(engine::ScriptedServicesBackend& sdk, const std::string& file = "remote_config.json",
                              void (*adjust)(nlohmann::json&) = nullptr) {
    std::ifstream stream(std::filesystem::path(ASSETS_DIR) / file);
    nlohmann::json config = nlohmann::json::parse(stream);
    if (adjust != nullptr) adjust(config);
    for (const auto& [name, item] : config.at("items").items()) sdk.SetRemoteItem(name, item.dump());
    sdk.FinishInitialization();
}

class ContentRig {
public:
    ContentRig() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(settings);
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        services = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Spawn(engine::Resources::Load<engine::Template>("Shell/AudioManager")->Root());
    }

    // The custom events tracked so far, by name.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> names;
        for (const auto& call : services->CallsOf("TrackCustomEvent")) names.push_back(call.arguments.at(0));
        return names;
    }
    // The clips played so far.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const auto& play : engine::AudioPlays::All()) clips.push_back(play.clipName);
        return clips;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedServicesBackend* services = nullptr;
};

} // namespace GameTests
