#pragma once

#include "foundation/utilities/Coroutine.h"
#include "foundation/utilities/CoroutineState.h"

#include "engine/core/Sequence.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {
class Component;
}

namespace Pellarin::Utilities {

// Called every frame (or physics step) with (delta time, elapsed time); the loop goes on
// while it returns true.
using UpdateWhileDelegate = std::function<bool(float deltaTime, float elapsedTime)>;
using WaitUntilDelegate = std::function<bool()>;
// The for-seconds loops' callback: (delta time, elapsed time), the elapsed never above the span.
using UpdateForSecondsDelegate = std::function<void(float deltaTime, float elapsedTime)>;

// Starting routines on any component, and the loops built on them. The component's object
// runs the routine: it ends with that object. An empty callback is an engine::ArgumentError.
class CoroutineHandlerExtension {
public:
    static std::shared_ptr<CoroutineState> HandleCoroutine(engine::Component& component, Coroutine routine);
    // An engine sequence, driven as a single step: it can be stopped or paused only once it ends.
    static std::shared_ptr<CoroutineState> HandleCoroutine(engine::Component& component, engine::Sequence sequence);

    // Ends right after the next physics step.
    static std::shared_ptr<CoroutineState> WaitForFixedUpdate(engine::Component& component);
    // Ends `time` seconds of game time later (one frame for zero or less).
    static std::shared_ptr<CoroutineState> WaitForSeconds(engine::Component& component, float time);
    // Ends at the end of the current frame.
    static std::shared_ptr<CoroutineState> WaitForEndOfFrame(engine::Component& component);

    // Calls `callback` at once and then every frame, and ends at the first call that returns
    // FALSE: it waits while the condition holds, the reverse of the engine's WaitUntil. A
    // callback false at once ends the state within this call, before OnComplete can be
    // chained, so that callback is never called.
    static std::shared_ptr<CoroutineState> WaitUntil(engine::Component& component, WaitUntilDelegate callback);

    // Calls `callback` at once with elapsed 0 and then every frame while the elapsed time is
    // below `sec`. The elapsed passed is clamped to [0, sec] and the last delta shortened by
    // the overshoot, so the calls' deltas add up to `sec`.
    static std::shared_ptr<CoroutineState> UpdateForSeconds(engine::Component& component, float sec,
                                                            UpdateForSecondsDelegate callback);
    // The same per physics step, the first call one step after the start.
    static std::shared_ptr<CoroutineState> FixedUpdateForSeconds(engine::Component& component, float sec,
                                                                 UpdateForSecondsDelegate callback);

    // A loop calling `callback` at once with (this frame's delta, 0), then every frame with the
    // time added up since; it ends when the callback returns false. Not started.
    static Coroutine UpdateWhile(UpdateWhileDelegate callback);
    // The same per physics step: each call comes right after a step, with (step, elapsed), the
    // first one a step after the start. Not started.
    static Coroutine FixedUpdateWhile(UpdateWhileDelegate callback);

    // A routine that yields `wait` once and ends. Not started.
    template <typename W>
        requires std::derived_from<std::remove_cvref_t<W>, engine::Wait>
    static Coroutine WaitingCoroutines(W wait) {
        co_yield std::move(wait);
    }

private:
    static Coroutine FromSequence(engine::Sequence sequence);
    static Coroutine UpdateWhileLoop(UpdateWhileDelegate callback);
    static Coroutine FixedUpdateWhileLoop(UpdateWhileDelegate callback);
    static UpdateWhileDelegate ForSeconds(float sec, UpdateForSecondsDelegate callback);
};

} // namespace Pellarin::Utilities
