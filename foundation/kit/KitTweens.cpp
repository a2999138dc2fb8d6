#include "foundation/kit/KitTweens.h"

#include "engine/core/Errors.h"

#include <functional>
#include <utility>

namespace Orvane::Kit {

engine::Promise<> Tweens::GetPromise(engine::Tween tween) {
    if (tween == engine::Tween()) throw engine::ArgumentError("Tween is null");
    engine::Resolver<> resolver;
    engine::Promise<> promise = resolver.GetPromise();
    std::function<void()> previous = tween.CompletionCallback();
    tween.OnComplete([previous = std::move(previous), resolver = std::move(resolver)] {
        if (previous) previous();
        // A recyclable sequence completes once per cycle; the promise settles on the first.
        if (resolver.IsPending()) resolver.Resolve();
    });
    return promise;
}

} // namespace Orvane::Kit
