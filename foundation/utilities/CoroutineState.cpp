#include "foundation/utilities/CoroutineState.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"

#include <utility>

namespace Pellarin::Utilities {

// Marks the state as no longer driven when the driver's frame goes, whether it ended or the
// engine dropped it with its component.
struct CoroutineState::DriverGuard {
    CoroutineState* state;
    uint64_t driver;
    ~DriverGuard() {
        if (state->activeDriver_ == driver) {
            state->activeDriver_ = 0;
            state->running_ = false;
        }
    }
};

CoroutineState::CoroutineState(Coroutine routine) : routine_(std::move(routine)) {}

std::shared_ptr<CoroutineState> CoroutineState::Make(engine::Component& component, Coroutine routine) {
    auto state = std::make_shared<CoroutineState>(std::move(routine));
    state->Start(component);
    return state;
}

void CoroutineState::Start(engine::Component& component) {
    if (activeDriver_ != 0) throw engine::StateError("CoroutineState.Start: the state is still being driven");
    running_ = true;
    const uint64_t driver = ++drivers_;
    component.StartSequence(Drive(shared_from_this(), driver));
    // The driver notes itself in its first step; on a component that cannot run sequences
    // it never gets there. (A later driver may have been started by the finished callback.)
    if (lastDriverRun_ < driver) running_ = false;
}

void CoroutineState::Stop() {
    stopped_ = true;
    running_ = false;
}

std::shared_ptr<CoroutineState> CoroutineState::OnComplete(std::function<void()> callback) {
    onFinished_ = std::move(callback);
    return shared_from_this();
}

engine::Sequence CoroutineState::Drive(std::shared_ptr<CoroutineState> self, uint64_t driver) {
    self->activeDriver_ = driver;
    self->lastDriverRun_ = driver;
    DriverGuard guard{self.get(), driver};
    while (self->running_) {
        if (self->paused_) {
            co_await engine::WaitNextFrame();
            continue;
        }
        bool yielded = false;
        try {
            yielded = self->routine_.MoveNext();
        } catch (...) {
            self->running_ = false;
            throw; // the engine logs it; the finished callback is not called
        }
        if (!yielded) {
            self->running_ = false;
            break;
        }
        if (engine::Wait* wait = self->routine_.CurrentWait()) {
            co_await *wait;
        } else if (std::optional<engine::Sequence> inner = self->routine_.TakeSequence()) {
            co_await std::move(*inner);
        }
    }
    // Done driving before the callback, so that it may start the state again.
    self->activeDriver_ = 0;
    if (self->onFinished_) {
        const std::function<void()> finished = self->onFinished_;
        finished();
    }
}

} // namespace Pellarin::Utilities
