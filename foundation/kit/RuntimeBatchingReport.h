#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ConfigAsset.h"
#include "engine/core/Mesh.h"

#include <vector>

namespace Orvane::Kit {

// What the authoring tools found about the batching content: the meshes that cannot be read at
// run time, and so cannot be combined. Filled by the tools, only read by the game.
class RuntimeBatchingReport : public engine::ConfigAsset {
public:
    std::vector<engine::Asset<engine::Mesh>> nonReadableAssets;

    const std::vector<engine::Asset<engine::Mesh>>& NonReadableAssets() const { return nonReadableAssets; }
};

// The authoring tools' helpers; at run time every mesh is readable, so they do nothing.
class RuntimeBatchingTools {
public:
    static void SetIsReadable(const RuntimeBatchingReport& /*model*/) {}
};

} // namespace Orvane::Kit
