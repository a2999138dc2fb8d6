#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

#include <memory>

namespace AbTesting {
class AbTestController;
}

namespace Orvane::Optimisation::Loading_Screen {

// Sits in the first scene beside the remote-configuration hub. When the hub has its records it
// loads the game scene (build index 1) in the background and lets it activate once the load
// has reached 0.9, the point where the engine parks a load whose activation is held back.
class LoadingScreenController : public engine::Component {
public:
    // The hub; when the scene leaves it unset, the hub singleton is used.
    engine::Ref<AbTesting::AbTestController> abTestController;
    // The running load of the game scene; null until the hub has finished.
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    // Unscaled seconds since start when this controller was created.
    float awakeTime = 0;

    static constexpr int GameSceneBuildIndex = 1;
    static constexpr float ActivationProgress = 0.9f;
    static constexpr int LoadOperationPriority = 999;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLoadingFinished();
    engine::Sequence LoadNextScene();
};

} // namespace Orvane::Optimisation::Loading_Screen
