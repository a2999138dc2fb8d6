#pragma once

#include "foundation/utilities/Coroutine.h"

#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Component;
}

namespace Pellarin::Utilities {

// One routine started through the coroutine handler: drives it wait by wait as a timed
// sequence of a component, and can pause, resume and stop it between two waits. Always held
// by shared pointer; the running sequence keeps it alive.
//
//     CoroutineHandlerExtension::WaitForSeconds(*this, 2)->OnComplete([this] { Open(); });
//
// Running: from Start until the routine ends or Stop is called (or the component's sequences
// end: its object destroyed or deactivated, the component disabled; the finished callback is
// not called then). Paused: the driver looks again every frame without advancing the routine;
// a wait in progress is never cut short, by Pause or by Stop.
class CoroutineState : public std::enable_shared_from_this<CoroutineState> {
public:
    // A state around `routine`, not started.
    explicit CoroutineState(Coroutine routine);

    // A new state, started at once on `component` (see Start).
    static std::shared_ptr<CoroutineState> Make(engine::Component& component, Coroutine routine);

    // Sets Running and starts the driver as a timed sequence of `component`; the engine runs
    // its first step within this call, up to the routine's first wait, so a routine with no
    // wait has ended (and called the finished callback) when Start returns. On a component
    // that cannot run sequences the engine logs an error and the state stops Running.
    // engine::StateError when a driver of this state is still going (after Stop, until the
    // wait in progress is over).
    void Start(engine::Component& component);
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    // Sets Stopped and clears Running; the driver ends after the wait in progress and then
    // calls the finished callback.
    void Stop();

    // Sets the callback called once when the driver ends, replacing an earlier one. A state
    // that has already ended never calls it. Returns this state, for chaining.
    std::shared_ptr<CoroutineState> OnComplete(std::function<void()> callback);

    bool Running() const { return running_; }
    bool Paused() const { return paused_; }
    bool Stopped() const { return stopped_; }

private:
    struct DriverGuard;
    static engine::Sequence Drive(std::shared_ptr<CoroutineState> self, uint64_t driver);

    Coroutine routine_;
    std::function<void()> onFinished_;
    bool running_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    uint64_t drivers_ = 0;      // drivers made so far
    uint64_t activeDriver_ = 0; // the one still going, 0 for none
    uint64_t lastDriverRun_ = 0; // the last one whose first step ran
};

} // namespace Pellarin::Utilities
