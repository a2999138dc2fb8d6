#pragma once

#include "foundation/utilities/Coroutine.h"
#include "foundation/utilities/CoroutineHandlerExtension.h"
#include "foundation/utilities/CoroutineState.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Pellarin::Utilities {

// Runs routines for callers that have no component of their own, on an object named
// "CoroutineHandler" made on first use. The object is not kept across scene loads: the routines
// on it end with its scene, and the next use makes a new one.
class CoroutineHandler : public engine::Component {
public:
    // The handler in use, made (with its object) when there is none or its object is gone.
    static CoroutineHandler& Instance();

    // Each the same as CoroutineHandlerExtension's operation, on the handler.
    static std::shared_ptr<CoroutineState> HandleCoroutine(Coroutine routine);
    static std::shared_ptr<CoroutineState> WaitForFixedUpdate();
    static std::shared_ptr<CoroutineState> WaitForSeconds(float time);
    static std::shared_ptr<CoroutineState> WaitForEndOfFrame();
    static std::shared_ptr<CoroutineState> WaitUntil(WaitUntilDelegate callback);
    static std::shared_ptr<CoroutineState> UpdateForSeconds(float sec, UpdateForSecondsDelegate callback);

private:
    static engine::Ref<CoroutineHandler> instance_;
};

} // namespace Pellarin::Utilities
