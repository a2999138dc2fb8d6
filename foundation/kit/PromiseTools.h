#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/promise/Promise.h"

#include <functional>
#include <memory>

namespace Orvane::Kit {

// A wait a timed sequence can co_await: it keeps the sequence suspended while KeepWaiting() is
// true, asked once per frame at step 5. Copies share one flag, so the object handed to a
// sequence and the one its owner switches off are the same wait.
//
//     co_await Promises::WaitUntilCompletion(panelClosed);
class PromiseYieldInstruction : public engine::Wait {
public:
    explicit PromiseYieldInstruction(bool keepWaiting = true)
        : keepWaiting_(std::make_shared<bool>(keepWaiting)) {}

    bool KeepWaiting() override { return *keepWaiting_; }
    void SetKeepWaiting(bool keepWaiting) { *keepWaiting_ = keepWaiting; }

private:
    std::shared_ptr<bool> keepWaiting_;
};

// Waits that start now and give a promise. Everything runs on the main thread; a promise
// resolves inside the frame step of the tween or timed sequence that ends its wait.
//
// Waits that run on a context component stop with it: once the component is disabled or
// destroyed (or was inactive when the wait started, which the engine logs as an error) the
// promise stays pending for good; nothing rejects it.
class PromiseTools {
public:
    // Resolved `duration` seconds from now by a one-interval tween sequence: on game time (stands
    // still at time scale 0) or, with `scaledTime` false, on real time. A duration of zero or
    // less gives a promise that is already resolved. Killing every tween (Tweens::KillAll)
    // kills the timer too, and its promise never resolves.
    static engine::Promise<> Duration(float duration, bool scaledTime = true);

    // Already resolved when `condition` holds at the call (no sequence is started); otherwise
    // resolved at the first step 5 at which it holds, asked once per frame by a sequence on
    // `context`. ReferenceError for an empty condition.
    static engine::Promise<> WaitUntil(engine::Component& context, std::function<bool()> condition);

    // Resolved at step 5 of the `frames`-th frame after the call, counted by a sequence on
    // `context`; with `frames` zero or less, before the call returns (the sequence's first step
    // runs inside the call).
    static engine::Promise<> WaitFrames(engine::Component& context, int frames);
    // WaitFrames(context, 1): the next frame.
    static engine::Promise<> WaitFrame(engine::Component& context);

    // Already resolved when called inside a physics step; otherwise resolved at the next frame
    // by a sequence on `context`.
    static engine::Promise<> WaitFixedUpdate(engine::Component& context);
};

// The same waits, appended to a promise that is already there. Each returns the promise of the
// whole chain, rejected when `promise` is rejected (the wait then never starts).
//
// The context of a chained wait is held by a handle: when it is gone by the time `promise`
// resolves, the chain is rejected with a ReferenceError.
class Promises {
public:
    // Resolved `duration` seconds after `promise` resolves, on the timer of
    // PromiseTools::Duration started at that moment; `promise` itself when `duration` <= 0.
    static engine::Promise<> Duration(engine::Promise<> promise, float duration, bool scaledTime = true);

    static engine::Promise<> WaitUntil(engine::Promise<> promise, engine::Component& context,
                                       std::function<bool()> condition);
    static engine::Promise<> WaitFrame(engine::Promise<> promise, engine::Component& context);
    static engine::Promise<> WaitFrames(engine::Promise<> promise, engine::Component& context, int frames);

    // Once `promise` resolves, asks `makeSequence` for a timed sequence, runs it on `context`
    // (as a nested sequence, so each of its waits works as it would on its own) and resolves
    // when it ends. An exception thrown by `makeSequence` rejects the chain; one thrown inside
    // the sequence is logged by the engine and the chain stays pending.
    static engine::Promise<> ThenSequence(engine::Promise<> promise, std::function<engine::Sequence()> makeSequence,
                                          engine::Component& context);

    // A wait that keeps a timed sequence suspended until `promise` resolves; the sequence goes
    // on at the next frame's check after the resolution (or at its first check when `promise`
    // is already resolved). A rejection is not hooked: the sequence keeps waiting for good,
    // and the rejection passes on to a chain nobody holds, which the engine logs. Callers that
    // can see a rejection wait on promise.Catch(...) instead.
    static PromiseYieldInstruction WaitUntilCompletion(engine::Promise<> promise);
};

} // namespace Orvane::Kit
