#pragma once

// Records the SDK tests read from remote items, and a helper that owns a scripted backend.

#include "engine/core/Engine.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"

#include <filesystem>
#include <string>

namespace sdktest {

struct RunConfig {
    float speed = 1.5f;
    std::string label = "default";
    int lives = 3;
};

struct OfflineConfig {
    bool enabled = false;
    int allowedGames = 1;
};

constexpr double kFrame = 1.0 / 64.0;

// A fresh directory under the system's temporary folder, removed with the object.
struct TempDirectory {
    std::filesystem::path path;
    explicit TempDirectory(const std::string& name);
    ~TempDirectory();
};

// Installs a scripted backend on the live engine and keeps a pointer to it.
inline engine::ScriptedServicesBackend& UseScripted() {
    auto backend = std::make_unique<engine::ScriptedServicesBackend>();
    engine::ScriptedServicesBackend& scripted = *backend;
    engine::OrvanePlume::UseBackend(std::move(backend));
    return scripted;
}

} // namespace sdktest
