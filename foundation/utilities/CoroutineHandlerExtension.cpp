/*
 * Builds routines out of waits, callbacks and engine sequences, and starts them through
 * CoroutineState::Make. The frame and physics loops take a callback that says whether to go on;
 * WaitUntil and the for-seconds operations adapt their own callbacks to that form. Callbacks are
 * checked before a loop is built, so an empty one throws at the caller and nothing is started.
 */
#include "foundation/utilities/CoroutineHandlerExtension.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <string>

namespace Pellarin::Utilities {

namespace {

template <typename F>
void RequireCallback(const F& callback, const char* operation) {
    if (!callback) throw engine::ArgumentError(std::string("CoroutineHandlerExtension.") + operation + ": the callback is empty");
}

} // namespace

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::HandleCoroutine(engine::Component& component,
                                                                           Coroutine routine) {
    return CoroutineState::Make(component, std::move(routine));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::HandleCoroutine(engine::Component& component,
                                                                           engine::Sequence sequence) {
    return HandleCoroutine(component, FromSequence(std::move(sequence)));
}

Coroutine CoroutineHandlerExtension::FromSequence(engine::Sequence sequence) {
    // The whole sequence is one item of the routine. CoroutineState::Drive awaits it to the end
    // before it looks at its running and paused flags again.
    co_yield std::move(sequence);
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::WaitForFixedUpdate(engine::Component& component) {
    return HandleCoroutine(component, WaitingCoroutines(engine::WaitPhysicsStep()));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::WaitForSeconds(engine::Component& component, float time) {
    return HandleCoroutine(component, WaitingCoroutines(engine::WaitSeconds(time)));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::WaitForEndOfFrame(engine::Component& component) {
    return HandleCoroutine(component, WaitingCoroutines(engine::WaitEndOfFrame()));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::WaitUntil(engine::Component& component,
                                                                     WaitUntilDelegate callback) {
    RequireCallback(callback, "WaitUntil");
    // The loop goes on while the callback holds.
    return HandleCoroutine(component,
                           UpdateWhileLoop([callback = std::move(callback)](float, float) { return callback(); }));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::UpdateForSeconds(engine::Component& component, float sec,
                                                                            UpdateForSecondsDelegate callback) {
    // This check cannot be left to the loop: ForSeconds wraps the callback in a lambda, and the
    // std::function made from that is never empty, whatever it holds.
    RequireCallback(callback, "UpdateForSeconds");
    return HandleCoroutine(component, UpdateWhileLoop(ForSeconds(sec, std::move(callback))));
}

std::shared_ptr<CoroutineState> CoroutineHandlerExtension::FixedUpdateForSeconds(engine::Component& component,
                                                                                 float sec,
                                                                                 UpdateForSecondsDelegate callback) {
    RequireCallback(callback, "FixedUpdateForSeconds");
    return HandleCoroutine(component, FixedUpdateWhileLoop(ForSeconds(sec, std::move(callback))));
}

UpdateWhileDelegate CoroutineHandlerExtension::ForSeconds(float sec, UpdateForSecondsDelegate callback) {
    return [sec, callback = std::move(callback)](float delta, float elapsed) {
        // With sec 1, elapsed 1.2 and delta 0.3, the overshoot is 0.2, so the callback gets (0.1,
        // 1) and the loop ends. The callback runs before the test, so a sec of 0 still gives one
        // call.
        const float clamped = engine::Clamp(elapsed, 0.0f, sec);
        callback(delta - (elapsed - clamped), clamped);
        return elapsed < sec;
    };
}

// Not a coroutine itself, so the check throws at the call. Inside UpdateWhileLoop it would wait
// until the routine is first driven.
Coroutine CoroutineHandlerExtension::UpdateWhile(UpdateWhileDelegate callback) {
    RequireCallback(callback, "UpdateWhile");
    return UpdateWhileLoop(std::move(callback));
}

Coroutine CoroutineHandlerExtension::FixedUpdateWhile(UpdateWhileDelegate callback) {
    RequireCallback(callback, "FixedUpdateWhile");
    return FixedUpdateWhileLoop(std::move(callback));
}

// The callback is taken by value so that it lives in the coroutine frame; a reference could dangle
// between frames.
Coroutine CoroutineHandlerExtension::UpdateWhileLoop(UpdateWhileDelegate callback) {
    float elapsed = 0;
    // With frame deltas of 0.02, 0.03 and 0.01 the calls are (0.02, 0), (0.03, 0.03) and (0.01,
    // 0.04): the starting frame's delta is passed but not counted in the elapsed time.
    while (callback(engine::Time::DeltaTime(), elapsed)) {
        co_yield engine::WaitNextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}

Coroutine CoroutineHandlerExtension::FixedUpdateWhileLoop(UpdateWhileDelegate callback) {
    float elapsed = 0;
    while (true) {
        // Waiting first makes elapsed one full step at the first call. With steps of 0.02, a
        // ForSeconds callback of span 0.05 gets deltas of 0.02, 0.02 and 0.01.
        co_yield engine::WaitPhysicsStep();
        const float step = engine::Time::FixedStep();
        elapsed += step;
        if (!callback(step, elapsed)) break;
    }
}

} // namespace Pellarin::Utilities
