#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Orvane::Kit {

class RuntimeStaticBatchingController;

// The scene's combiner for RuntimeStaticBatchingControllers: with executeOnStart each
// controller is combined as soon as it registers, otherwise controllers wait in
// pendingControllers until ExecuteAllPending combines them all under the manager's object.
// The manager keeps its object across scene loads from its first frame on.
class RuntimeStaticBatchingManager : public engine::Component {
public:
    static constexpr const char* Tag = "RuntimeStaticBatchingManager";

    // Content values.
    bool executeOnStart = false;
    // The holder made by RefreshRoot.
    engine::Ref<engine::Object> root;

    // Registered while executeOnStart was off, in registration order.
    std::vector<engine::Ref<RuntimeStaticBatchingController>> pendingControllers;

    // The manager, found by one search of the loaded scenes on the first call and remembered,
    // even when none was found: a manager added later is not seen, and once the found one is
    // destroyed this is null. The memory lasts as long as the engine.
    static RuntimeStaticBatchingManager* Instance();

    // With executeOnStart, combines the controller's objects under the controller's own
    // object at once; otherwise appends it to pendingControllers.
    void Register(RuntimeStaticBatchingController& controller);

    // Logs "Executing <n> pending RuntimeStaticBatchingControllers in batch", joins the object
    // lists of the pending controllers (destroyed controllers add nothing), empties the list
    // and combines everything under the manager's own object.
    void ExecuteAllPending();

    // Destroys the current root (at the end of the frame) and makes a new empty
    // "Combined mesh root" under the manager, at the world origin.
    void RefreshRoot();

    void OnFirstFrame() override;
};

} // namespace Orvane::Kit
