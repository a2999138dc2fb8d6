#include "foundation/kit/AsyncOperations.h"

#include "engine/core/Errors.h"

#include <utility>

namespace Orvane::Kit {

engine::Promise<> AsyncOperations::GetPromise(const std::shared_ptr<engine::AsyncOperation>& operation) {
    if (operation == nullptr) throw engine::ArgumentError("AsyncOperation is null");
    if (operation->IsDone()) return engine::Promise<>::Resolved();
    engine::Resolver<> resolver;
    engine::Promise<> promise = resolver.GetPromise();
    // The operation raises Completed once and owns the handler, so the resolver lives as long
    // as the operation does.
    operation->Completed.Add([resolver = std::move(resolver)](engine::AsyncOperation&) {
        if (resolver.IsPending()) resolver.Resolve();
    });
    return promise;
}

} // namespace Orvane::Kit
