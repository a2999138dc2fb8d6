/*
 * Holds the parts of promise state that need no value type: the checks made before settling, and
 * the log entry for a rejection still unhandled when its state is destroyed.
 */
#include "engine/promise/PromiseState.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine::detail {

PromiseCore::~PromiseCore() {
    // Attaching a callback marks a state handled, so in a rejected chain of two Thens only the
    // last promise, with nothing attached, logs.
    if (status != PromiseStatus::Rejected || handled) return;
    try {
        Log::Exception("{} (unhandled promise rejection)", ReasonText(reason));
    } catch (...) {
        // Nothing may escape a release; a log that cannot be written is lost.
    }
}

void PromiseCore::CheckPending() const {
    if (status == PromiseStatus::Resolved) throw StateError("The promise is already resolved");
    if (status == PromiseStatus::Rejected) throw StateError("The promise is already rejected");
}

std::exception_ptr PromiseCore::CheckedReason(std::exception_ptr reason) {
    // Resolver::Reject calls this before it touches the state, so a null reason leaves the promise
    // pending.
    if (reason == nullptr) throw ArgumentError("A promise cannot be rejected without a reason");
    return reason;
}

std::string ReasonText(const std::exception_ptr& reason) {
    try {
        std::rethrow_exception(reason);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ThrowStillPending() { throw StateError("The promise is still pending"); }

void ThrowEmptyResolver() { throw StateError("The resolver was moved from"); }

} // namespace engine::detail
