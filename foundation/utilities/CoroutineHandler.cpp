/*
 * Hands static calls on to the CoroutineHandlerExtension operations of the same name, with one
 * shared component as the runner. Instance() supplies that component and builds it on demand, so
 * callers need no set-up step. The CoroutineState handed back is the caller's handle for pausing,
 * stopping or chaining.
 */
#include "foundation/utilities/CoroutineHandler.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <utility>

namespace Pellarin::Utilities {

engine::Ref<CoroutineHandler> CoroutineHandler::instance_;

CoroutineHandler& CoroutineHandler::Instance() {
    // The engine::Ref matters: once the object has gone with its scene this test must hold, or the
    // return below would dereference a dead component.
    if (instance_ == nullptr) {
        engine::Object& object = engine::Object::Create("CoroutineHandler");
        instance_ = engine::Ref<CoroutineHandler>(object.AddComponent<CoroutineHandler>());
    }
    return *instance_;
}

std::shared_ptr<CoroutineState> CoroutineHandler::HandleCoroutine(Coroutine routine) {
    return CoroutineHandlerExtension::HandleCoroutine(Instance(), std::move(routine));
}

std::shared_ptr<CoroutineState> CoroutineHandler::WaitForFixedUpdate() {
    return CoroutineHandlerExtension::WaitForFixedUpdate(Instance());
}

std::shared_ptr<CoroutineState> CoroutineHandler::WaitForSeconds(float time) {
    return CoroutineHandlerExtension::WaitForSeconds(Instance(), time);
}

std::shared_ptr<CoroutineState> CoroutineHandler::WaitForEndOfFrame() {
    return CoroutineHandlerExtension::WaitForEndOfFrame(Instance());
}

std::shared_ptr<CoroutineState> CoroutineHandler::WaitUntil(WaitUntilDelegate callback) {
    return CoroutineHandlerExtension::WaitUntil(Instance(), std::move(callback));
}

std::shared_ptr<CoroutineState> CoroutineHandler::UpdateForSeconds(float sec, UpdateForSecondsDelegate callback) {
    return CoroutineHandlerExtension::UpdateForSeconds(Instance(), sec, std::move(callback));
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::CoroutineHandler, "Pellarin.Utilities.CoroutineHandler", engine::Component);
