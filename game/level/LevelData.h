#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

class LevelManager;

namespace Game {

// One level: the stages it is built from, in track order.
class LevelData : public engine::ConfigAsset {
public:
    // The ordered list and the test mode find levels by it; the built root is named after it.
    int32_t levelID = 0;
    // Tutorial levels stay out of the random pool.
    bool isTutorial = false;
    // Stage ids separated by ","; each may carry "_" and a book-order number ("12_1").
    std::string stageIDs;
    // Read by nothing.
    std::string characterChangeMultiplier;
    // The preview root built by CreateTempLevel; never stored.
    engine::Ref<LevelManager> tempLevel;

    // Builds this level with the scene's level creator into tempLevel (preview tools).
    void CreateTempLevel();
    // Destroys the preview at once, when there is one.
    void DeleteTempLevel();
};

} // namespace Game
