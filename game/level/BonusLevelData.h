#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class BonusLevelController;

// The stage sets a bonus level can be built from, as a config asset "BonusLevelData":
//     {"type": "BonusLevelData", "fields": {"stageIds": ["G1,G2", "G3_1"]}}
class BonusLevelData : public engine::ConfigAsset {
public:
    // One bonus level each: comma-separated stage ids, each optionally "_" and an item variant.
    std::vector<std::string> stageIds;
    // The preview built by CreateTempBonusLevel (a level designer's tool).
    engine::Ref<BonusLevelController> tempBonusLevel;

    // A uniformly drawn entry of stageIds; ContentError when the list is empty.
    std::string GetRandomStageIds() const;
    // Builds the entry at stageIndex with the scene's level creator into tempBonusLevel.
    // ArgumentError for an index outside the list; logged when the scene has no level creator.
    void CreateTempBonusLevel(int32_t stageIndex);
    // Destroys the preview at once, when there is one.
    void DeleteTempBonusLevel();
};
