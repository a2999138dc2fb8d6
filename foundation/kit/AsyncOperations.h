#pragma once

#include "engine/core/Scene.h"
#include "engine/promise/Promise.h"

#include <memory>

namespace Orvane::Kit {

// Bridges from the engine's asynchronous operations (scene loads and unloads) into promise
// chains.
class AsyncOperations {
public:
    // A promise resolved when `operation` is done, failed unloads included: at once when it is
    // already done, otherwise from its Completed event (at the end of the frame that finishes
    // it). ArgumentError for a null operation.
    static engine::Promise<> GetPromise(const std::shared_ptr<engine::AsyncOperation>& operation);
};

} // namespace Orvane::Kit
