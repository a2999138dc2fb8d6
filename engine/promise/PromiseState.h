#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::detail {

// What a promise of T keeps: the value itself, or an empty stand-in for value-less promises.
template <typename T>
using PromiseStored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

enum class PromiseStatus : uint8_t { Pending, Resolved, Rejected };

// The part of a promise's shared state that does not depend on its value type.
class PromiseCore {
public:
    PromiseCore() = default;
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;
    // A rejection nobody took over is logged here, when the last handle lets go of it.
    ~PromiseCore();

    // Throws StateError when the promise is already settled.
    void CheckPending() const;
    // The reason given to a rejection, checked: a null reason is an ArgumentError.
    static std::exception_ptr CheckedReason(std::exception_ptr reason);

    PromiseStatus status = PromiseStatus::Pending;
    // A callback, an await or Value() received the rejection, so it is not logged at release.
    bool handled = false;
    // Live Resolver handles. At zero a pending promise can never settle, so it keeps no callbacks:
    // that is what frees chains whose start nobody can resolve, cycles through callbacks included.
    int resolvers = 0;
    std::exception_ptr reason;
};

// The text of a rejection reason, for logs.
std::string ReasonText(const std::exception_ptr& reason);
[[noreturn]] void ThrowStillPending();
[[noreturn]] void ThrowEmptyResolver();

template <typename T>
class PromiseState final : public PromiseCore {
public:
    // Every callback is told once, with the settled state.
    using Callback = std::function<void(const PromiseState&)>;

    // Runs the callback at once on a settled promise, or inside the settling call on a pending one.
    void Attach(Callback callback) {
        handled = true;
        if (status != PromiseStatus::Pending) {
            callback(*this);
        } else if (resolvers > 0) {
            callbacks_.push_back(std::move(callback));
        }
        // Otherwise nobody can settle it: the callback could never run, so it is not kept.
    }

    // Called once status (and value or reason) are set. The callbacks are released as they run,
    // which breaks any ownership cycle that went through them.
    void RunCallbacks() {
        std::vector<Callback> run;
        run.swap(callbacks_);
        for (Callback& callback : run) callback(*this);
    }

    // The last resolver is gone while pending: drop what can never run.
    void Abandon() noexcept {
        std::vector<Callback> dropped;
        dropped.swap(callbacks_);
    }

    std::optional<PromiseStored<T>> value;

private:
    std::vector<Callback> callbacks_;
};

} // namespace engine::detail
