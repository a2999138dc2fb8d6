#pragma once

#include "engine/core/Component.h"

namespace engine {
class DebugOptions;
}

// The game's debug options: fills the engine's console model (engine::DebugConsole::Options(),
// an engine::DebugOptions) with the game's actions and properties at creation, and empties it
// when destroyed. It keeps no state: every getter and setter goes through GameManager::Instance()
// to the live objects at that moment, so the values follow level rebuilds. A property whose
// object is missing reads as its default and its setter logs a warning and changes nothing.
//
// It lives under the debug root, which DevelopmentModeOnly switches off in a release run, so a
// release run registers nothing.
class DebugOptions : public engine::Component {
public:
    // Categories of the console.
    static constexpr const char* LevelCategory = "Level";
    static constexpr const char* GameCategory = "Game";
    static constexpr const char* TuningCategory = "Tuning";
    static constexpr const char* CameraCategory = "Camera";
    static constexpr const char* AdsCategory = "Ads";
    static constexpr const char* StoreCategory = "Store";
    static constexpr const char* EnvironmentCategory = "Environment";
    static constexpr const char* ColoursCategory = "Colours";

    void OnCreate() override;
    void OnDestroy() override;

    // Adds every action and property to a console model.
    static void Register(engine::DebugOptions& options);

    // The camera's offsets that CameraReset puts back.
    static constexpr float AimOffsetY = 1.85f;
    static constexpr float BodyOffsetY = 3.8f;
    static constexpr float BodyOffsetZ = -5.5f;
};
