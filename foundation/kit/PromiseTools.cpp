/*
 * Turns waits on time, conditions, frames and nested sequences into promises. A PromiseTools wait
 * that is not over at once creates a resolver, takes its promise, moves the resolver into a tween
 * or a sequence and returns the promise. The Promises functions put such waits behind an existing
 * promise, inside a Then callback, so the wait is created when that promise resolves.
 * WaitUntilCompletion goes the other way and lets a sequence wait on a promise.
 */
#include "foundation/kit/PromiseTools.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace Orvane::Kit {

namespace {

// Sequences are free functions taking everything by value, so nothing they use lives in a
// caller's frame. A sequence stopped before its end drops its resolver, and with the last one
// gone its promise is known never to settle.

engine::Sequence UntilSequence(std::function<bool()> condition, engine::Resolver<> resolver) {
    co_await engine::WaitUntil(std::move(condition));
    resolver.Resolve();
}

engine::Sequence FramesSequence(int frames, engine::Resolver<> resolver) {
    // With frames 3 it suspends at passed 0, 1 and 2 and resolves on the third frame; with 0 it
    // never suspends.
    for (int passed = 0; passed < frames; ++passed) co_await engine::WaitNextFrame();
    resolver.Resolve();
}

engine::Sequence ChainedSequence(engine::Sequence inner, engine::Resolver<> resolver) {
    // Resolve is reached only when inner ends normally; an exception out of inner skips it.
    co_await std::move(inner);
    resolver.Resolve();
}

// Run at the call by the direct and the chained wait alike, so an empty condition throws to the
// caller at once instead of rejecting a chain later.
void CheckCondition(const std::function<bool()>& condition) {
    if (!condition) throw engine::ReferenceError("WaitUntil: the condition is empty");
}

} // namespace

engine::Promise<> PromiseTools::Duration(float duration, bool scaledTime) {
    if (duration <= 0) return engine::Promise<>::Resolved();
    engine::Resolver<> resolver;
    // The promise has to be taken first, because the resolver is moved into the callback below.
    engine::Promise<> promise = resolver.GetPromise();
    engine::Tweens::NewSequence()
        .AppendInterval(duration)
        .Unscaled(!scaledTime)
        .OnComplete([resolver = std::move(resolver)] { resolver.Resolve(); });
    return promise;
}

engine::Promise<> PromiseTools::WaitUntil(engine::Component& context, std::function<bool()> condition) {
    CheckCondition(condition);
    // Asked here before anything is started, so a condition that already holds does not depend on
    // the context being able to run a sequence.
    if (condition()) return engine::Promise<>::Resolved();
    engine::Resolver<> resolver;
    engine::Promise<> promise = resolver.GetPromise();
    context.StartSequence(UntilSequence(std::move(condition), std::move(resolver)));
    return promise;
}

engine::Promise<> PromiseTools::WaitFrames(engine::Component& context, int frames) {
    engine::Resolver<> resolver;
    engine::Promise<> promise = resolver.GetPromise();
    context.StartSequence(FramesSequence(frames, std::move(resolver)));
    return promise;
}

engine::Promise<> PromiseTools::WaitFrame(engine::Component& context) { return WaitFrames(context, 1); }

engine::Promise<> PromiseTools::WaitFixedUpdate(engine::Component& context) {
    if (engine::Time::InPhysicsStep()) return engine::Promise<>::Resolved();
    return WaitFrames(context, 1);
}

engine::Promise<> Promises::Duration(engine::Promise<> promise, float duration, bool scaledTime) {
    // No link is added to the chain here: the caller gets back the promise it passed in.
    if (duration <= 0) return promise;
    return promise.Then([duration, scaledTime] { return PromiseTools::Duration(duration, scaledTime); });
}

engine::Promise<> Promises::WaitUntil(engine::Promise<> promise, engine::Component& context,
                                      std::function<bool()> condition) {
    CheckCondition(condition);
    return promise.Then([context = engine::Ref<engine::Component>(context), condition = std::move(condition)] {
        return PromiseTools::WaitUntil(*context, condition);
    });
}

engine::Promise<> Promises::WaitFrame(engine::Promise<> promise, engine::Component& context) {
    return WaitFrames(std::move(promise), context, 1);
}

engine::Promise<> Promises::WaitFrames(engine::Promise<> promise, engine::Component& context, int frames) {
    return promise.Then([context = engine::Ref<engine::Component>(context), frames] {
        return PromiseTools::WaitFrames(*context, frames);
    });
}

engine::Promise<> Promises::ThenSequence(engine::Promise<> promise, std::function<engine::Sequence()> makeSequence,
                                         engine::Component& context) {
    if (!makeSequence) throw engine::ReferenceError("ThenSequence: the sequence callback is empty");
    return promise.Then([context = engine::Ref<engine::Component>(context), makeSequence = std::move(makeSequence)] {
        // Dereferenced before makeSequence is asked, so a context that is gone rejects the chain
        // without a sequence having been made.
        engine::Component& runner = *context;
        engine::Resolver<> resolver;
        engine::Promise<> done = resolver.GetPromise();
        runner.StartSequence(ChainedSequence(makeSequence(), std::move(resolver)));
        // Returning the inner promise makes the chain wait for the sequence's end, not just for
        // its start.
        return done;
    });
}

PromiseYieldInstruction Promises::WaitUntilCompletion(engine::Promise<> promise) {
    // The callback below holds its own copy, which keeps the shared flag alive even if the waiting
    // sequence is dropped first.
    PromiseYieldInstruction wait(true);
    // Only the resolution is hooked: a rejection leaves the wait pending.
    promise.Then([wait]() mutable { wait.SetKeepWaiting(false); });
    return wait;
}

} // namespace Orvane::Kit
