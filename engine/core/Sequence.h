#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

// Where in the frame the scheduler looks at a waiting sequence (see the frame order in Engine.h).
enum class WakePoint {
    Update,      // step 5, from the frame after the sequence suspended
    EndOfFrame,  // step 8 of the same frame
    PhysicsStep, // right after the next fixed step's trigger callbacks
};

// Something a timed sequence can co_await. The scheduler calls Begin() when the sequence
// suspends on it, then asks KeepWaiting() once per frame at its wake point and resumes the
// sequence, in that same step, the first time it answers false. Engine modules add their own
// waits (promises, asynchronous operations) by deriving from it. A wait that also has a
// Result() member gives the co_await expression its value; an exception from it is thrown at
// the await point.
class Wait {
public:
    virtual ~Wait() = default;
    virtual void Begin() {}
    virtual bool KeepWaiting() = 0;
    virtual WakePoint Point() const { return WakePoint::Update; }
};

// A type that can hand out a Wait for itself can be awaited directly: co_await operation;
template <typename T>
concept WaitSource = requires(T& source) {
    { source.MakeWait() } -> std::derived_from<Wait>;
};

// Resumes at step 5 of the next frame.
class WaitNextFrame final : public Wait {
public:
    bool KeepWaiting() override { return false; }
};

// Resumes at the first step 5 at which game (scaled) time has reached the start plus the
// given seconds; zero or less waits one frame. Stands still at time scale 0.
class WaitSeconds final : public Wait {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    void Begin() override;
    bool KeepWaiting() override;

private:
    double seconds_;
    double until_ = 0;
};

// The same on the unscaled clock: goes on at time scale 0.
class WaitUnscaledSeconds final : public Wait {
public:
    explicit WaitUnscaledSeconds(double seconds) : seconds_(seconds) {}
    void Begin() override;
    bool KeepWaiting() override;

private:
    double seconds_;
    double until_ = 0;
};

// Resumes at step 8 of the current frame, after every after-update callback.
class WaitEndOfFrame final : public Wait {
public:
    bool KeepWaiting() override { return false; }
    WakePoint Point() const override { return WakePoint::EndOfFrame; }
};

// Resumes right after the next fixed step's trigger callbacks, however many frames that takes.
class WaitPhysicsStep final : public Wait {
public:
    bool KeepWaiting() override { return false; }
    WakePoint Point() const override { return WakePoint::PhysicsStep; }
};

// Evaluates the condition at step 5 of each following frame and resumes in that step once it
// holds.
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return !condition_(); }

private:
    std::function<bool()> condition_;
};

namespace detail {

class SequenceScheduler;

struct SequenceState : std::enable_shared_from_this<SequenceState> {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    Wait* wait = nullptr;
    int64_t suspendFrame = 0;
    bool executing = false;
    bool ended = false;
    SequenceState* parent = nullptr;     // the sequence awaiting this one; it owns `child`
    std::shared_ptr<SequenceState> child; // the sequence this one awaits
    std::exception_ptr error;
};

void SuspendOn(SequenceState& state, Wait& wait);

} // namespace detail

class Sequence;

namespace detail {
bool StartNested(SequenceState& outer, Sequence inner);
} // namespace detail

// A timed sequence: a coroutine started on a component with Component::StartSequence.
//
//     engine::Sequence Blink() {
//         while (true) {
//             co_await engine::WaitSeconds(interval);
//             target->SetActive(!target->IsActiveSelf());
//         }
//     }
//
// co_await takes any Wait, anything with MakeWait(), or another Sequence (started on the same
// component; the outer one resumes in the step in which the inner one ends).
// Write sequences as member functions or free functions taking their arguments by value: a
// capturing lambda that is itself a coroutine leaves its captures behind when it returns.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    template <typename W>
    struct WaitAwaiter {
        W wait; // a reference to the awaited temporary, or a Wait made by a WaitSource
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) { detail::SuspendOn(*handle.promise().state, wait); }
        // A wait with a Result() gives the co_await its value, and may throw there (a rejection).
        decltype(auto) await_resume() {
            if constexpr (requires { wait.Result(); }) return wait.Result();
        }
    };

    struct NestedAwaiter {
        Sequence* inner;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle handle) { return detail::StartNested(*handle.promise().state, std::move(*inner)); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::SequenceState* state = nullptr;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->error = std::current_exception(); }

        template <typename W>
            requires std::derived_from<std::remove_cvref_t<W>, Wait>
        WaitAwaiter<std::remove_cvref_t<W>&> await_transform(W&& wait) {
            return {wait};
        }
        template <typename S>
            requires WaitSource<std::remove_cvref_t<S>>
        auto await_transform(S&& source) {
            using W = decltype(source.MakeWait());
            return WaitAwaiter<W>{source.MakeWait()};
        }
        template <typename S>
            requires WaitSource<S>
        auto await_transform(const std::shared_ptr<S>& source) {
            using W = decltype(source->MakeWait());
            return WaitAwaiter<W>{source->MakeWait()};
        }
        NestedAwaiter await_transform(Sequence&& inner) { return {&inner}; }
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    // A sequence never started frees its frame here.
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Refers to a started sequence; safe to keep after it ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<detail::SequenceState> state) : state_(std::move(state)) {}

    bool IsRunning() const { return state_ != nullptr && !state_->ended; }
    // Stops the sequence (and the one it awaits); nothing resumes it. Does nothing once ended.
    void Stop();

private:
    std::shared_ptr<detail::SequenceState> state_;
};

} // namespace engine
