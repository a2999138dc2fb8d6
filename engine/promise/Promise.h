#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Sequence.h"
#include "engine/promise/PromiseState.h"

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename T = void>
class Promise;
template <typename T = void>
class Resolver;
template <typename T>
class PromiseWait;

namespace detail {

template <typename R>
struct ChainOf {
    using Type = Promise<R>;
};
template <typename U>
struct ChainOf<Promise<U>> {
    using Type = Promise<U>;
};
// The promise a Then returns for a callback returning R: a promise R is followed, not nested.
template <typename R>
using Chain = typename ChainOf<std::remove_cvref_t<R>>::Type;

template <typename R>
inline constexpr bool kIsPromise = false;
template <typename U>
inline constexpr bool kIsPromise<Promise<U>> = true;

// A resolve callback takes the value, or nothing (value-less promises, or a caller that ignores it).
template <typename T, typename F>
decltype(auto) CallWithValue(F& callback, const PromiseState<T>& state) {
    if constexpr (std::is_void_v<T>) {
        return callback();
    } else if constexpr (std::is_invocable_v<F&, const T&>) {
        return callback(*state.value);
    } else {
        return callback();
    }
}
template <typename T, typename F>
using ResolveResult = decltype(CallWithValue<T>(std::declval<F&>(), std::declval<const PromiseState<T>&>()));

template <typename U, typename Call>
void SettleFrom(const Resolver<U>& out, Call&& call);

} // namespace detail

// A promise: pending, then resolved once (with a T, or nothing for Promise<>) or rejected once
// with an exception. A cheap handle onto shared state; copies see the same promise. Only a
// Resolver can settle it, so a promise whose resolvers are all gone is known never to settle and
// keeps no callbacks.
//
// Callbacks run synchronously: at once inside Then/Catch when the promise is already settled,
// otherwise inside the Resolve or Reject call, in the order they were attached. A rejection
// passes along a chain without running resolve callbacks; an exception thrown by a callback
// rejects the promise its Then or Catch returned. A rejected promise released without anyone
// taking the rejection over (a callback, an await, Value()) is logged as an exception.
//
//     Resolver<> closed;
//     ShowPanel(closed);
//     closed.GetPromise().Then([] { return FadeOut(); }).Then([] { Log::Info("gone"); });
//
// Callbacks are kept in std::function, so they must be copyable.
template <typename T>
class Promise {
public:
    using ValueType = T;
    using AllType = std::conditional_t<std::is_void_v<T>, Promise<>, Promise<std::vector<detail::PromiseStored<T>>>>;

    // A promise that never settles.
    Promise() : state_(std::make_shared<detail::PromiseState<T>>()) {}

    static Promise Resolved()
        requires std::is_void_v<T>;
    static Promise Resolved(detail::PromiseStored<T> value)
        requires(!std::is_void_v<T>);
    // A null reason is an ArgumentError.
    static Promise Rejected(std::exception_ptr reason);
    template <typename E>
        requires std::derived_from<E, std::exception>
    static Promise Rejected(E error) {
        return Rejected(std::make_exception_ptr(std::move(error)));
    }

    // Resolved once every promise is (with their values in list order), rejected with the first
    // rejection; an empty list gives a promise resolved at once.
    static AllType All(const std::vector<Promise>& promises);

    bool IsPending() const { return state_->status == detail::PromiseStatus::Pending; }
    bool IsResolved() const { return state_->status == detail::PromiseStatus::Resolved; }
    bool IsRejected() const { return state_->status == detail::PromiseStatus::Rejected; }

    // The value once resolved. Throws StateError while pending, and the reason once rejected.
    const detail::PromiseStored<T>& Value() const
        requires(!std::is_void_v<T>);
    // The rejection's reason; null unless rejected. Reading it does not count as handling it.
    std::exception_ptr Reason() const { return state_->reason; }

    // onResolve returns nothing, a value (Promise<R>) or a promise (which the result follows).
    template <typename OnResolve>
    auto Then(OnResolve onResolve) const;
    // onReject takes the std::exception_ptr and returns what onResolve returns; the result
    // settles from whichever callback ran.
    template <typename OnResolve, typename OnReject>
    auto Then(OnResolve onResolve, OnReject onReject) const;
    // onReject takes the std::exception_ptr; the result resolves (without a value) once the
    // handler has run, or when this promise resolves. A throwing handler rejects it instead.
    template <typename OnReject>
    Promise<> Catch(OnReject onReject) const;

    // co_await in a timed sequence: resumes at step 5 once settled, with the value; a rejection
    // is thrown at the await point.
    PromiseWait<T> MakeWait() const;

    // Two handles on the same promise.
    bool operator==(const Promise& other) const { return state_ == other.state_; }

private:
    template <typename>
    friend class Promise;
    template <typename>
    friend class Resolver;
    template <typename>
    friend class PromiseWait;
    template <typename U, typename Call>
    friend void detail::SettleFrom(const Resolver<U>& out, Call&& call);

    explicit Promise(std::shared_ptr<detail::PromiseState<T>> state) : state_(std::move(state)) {}

    // Settles `out` as this promise settles.
    void Forward(const Resolver<T>& out) const;
    // What an await gives: the value, or the reason thrown.
    T Take() const;

    std::shared_ptr<detail::PromiseState<T>> state_;
};

// The right to settle one promise. Copies share that right; when the last one goes while the
// promise is pending, the promise can never settle and its callbacks are released.
template <typename T>
class Resolver {
public:
    // A new pending promise.
    Resolver() : state_(std::make_shared<detail::PromiseState<T>>()) { state_->resolvers = 1; }
    Resolver(const Resolver& other) : state_(other.state_) {
        if (state_ != nullptr) ++state_->resolvers;
    }
    Resolver(Resolver&& other) noexcept : state_(std::move(other.state_)) {}
    Resolver& operator=(Resolver other) noexcept {
        state_.swap(other.state_);
        return *this;
    }
    ~Resolver() { Release(); }

    Promise<T> GetPromise() const {
        if (state_ == nullptr) detail::ThrowEmptyResolver();
        return Promise<T>(state_);
    }
    bool IsPending() const { return state_ != nullptr && state_->status == detail::PromiseStatus::Pending; }

    // Settling a settled promise throws StateError; so does a moved-from resolver.
    void Resolve() const
        requires std::is_void_v<T>
    {
        Settle([](detail::PromiseState<T>& state) { state.value.emplace(); });
    }
    void Resolve(detail::PromiseStored<T> value) const
        requires(!std::is_void_v<T>)
    {
        Settle([&](detail::PromiseState<T>& state) { state.value.emplace(std::move(value)); });
    }
    // A null reason is an ArgumentError.
    void Reject(std::exception_ptr reason) const {
        reason = detail::PromiseCore::CheckedReason(std::move(reason));
        Settle([&](detail::PromiseState<T>& state) { state.reason = std::move(reason); });
    }
    template <typename E>
        requires std::derived_from<E, std::exception>
    void Reject(E error) const {
        Reject(std::make_exception_ptr(std::move(error)));
    }

private:
    template <typename>
    friend class Promise;

    template <typename Store>
    void Settle(Store store) const {
        if (state_ == nullptr) detail::ThrowEmptyResolver();
        state_->CheckPending();
        std::shared_ptr<detail::PromiseState<T>> keep = state_; // a callback may drop this resolver
        store(*keep);
        keep->status = keep->reason ? detail::PromiseStatus::Rejected : detail::PromiseStatus::Resolved;
        keep->RunCallbacks();
    }

    void Release() noexcept {
        if (state_ != nullptr && --state_->resolvers == 0 && state_->status == detail::PromiseStatus::Pending) {
            state_->Abandon();
        }
    }

    std::shared_ptr<detail::PromiseState<T>> state_;
};

// The wait a timed sequence suspends on for `co_await promise;` (see Promise::MakeWait).
template <typename T>
class PromiseWait final : public Wait {
public:
    explicit PromiseWait(Promise<T> promise) : promise_(std::move(promise)) {}
    bool KeepWaiting() override { return promise_.IsPending(); }
    // The value of the co_await expression; a rejection is thrown here.
    T Result() { return promise_.Take(); }

private:
    Promise<T> promise_;
};

// ---- implementation ----

namespace detail {

// Settles `out` from the result of `call`: nothing, a value, or a promise to follow. An exception
// from `call` rejects `out`.
template <typename U, typename Call>
void SettleFrom(const Resolver<U>& out, Call&& call) {
    using R = std::remove_cvref_t<decltype(call())>;
    if constexpr (std::is_void_v<R>) {
        try {
            call();
        } catch (...) {
            out.Reject(std::current_exception());
            return;
        }
        out.Resolve();
    } else {
        std::optional<R> result;
        try {
            result.emplace(call());
        } catch (...) {
            out.Reject(std::current_exception());
            return;
        }
        if constexpr (kIsPromise<R>) {
            result->Forward(out);
        } else {
            out.Resolve(std::move(*result));
        }
    }
}

} // namespace detail

template <typename T>
Promise<T> Promise<T>::Resolved()
    requires std::is_void_v<T>
{
    Resolver<T> resolver;
    resolver.Resolve();
    return resolver.GetPromise();
}

template <typename T>
Promise<T> Promise<T>::Resolved(detail::PromiseStored<T> value)
    requires(!std::is_void_v<T>)
{
    Resolver<T> resolver;
    resolver.Resolve(std::move(value));
    return resolver.GetPromise();
}

template <typename T>
Promise<T> Promise<T>::Rejected(std::exception_ptr reason) {
    Resolver<T> resolver;
    resolver.Reject(std::move(reason));
    return resolver.GetPromise();
}

template <typename T>
const detail::PromiseStored<T>& Promise<T>::Value() const
    requires(!std::is_void_v<T>)
{
    if (IsPending()) detail::ThrowStillPending();
    if (IsRejected()) {
        state_->handled = true;
        std::rethrow_exception(state_->reason);
    }
    return *state_->value;
}

template <typename T>
T Promise<T>::Take() const {
    if (IsRejected()) {
        state_->handled = true;
        std::rethrow_exception(state_->reason);
    }
    if constexpr (!std::is_void_v<T>) {
        if (IsPending()) detail::ThrowStillPending();
        return *state_->value;
    }
}

template <typename T>
void Promise<T>::Forward(const Resolver<T>& out) const {
    if (out.state_ == state_) {
        out.Reject(StateError("A promise cannot follow itself"));
        return;
    }
    state_->Attach([out](const detail::PromiseState<T>& state) {
        if (state.status == detail::PromiseStatus::Rejected) {
            out.Reject(state.reason);
        } else if constexpr (std::is_void_v<T>) {
            out.Resolve();
        } else {
            out.Resolve(*state.value);
        }
    });
}

template <typename T>
template <typename OnResolve>
auto Promise<T>::Then(OnResolve onResolve) const {
    using Out = detail::Chain<detail::ResolveResult<T, OnResolve>>;
    Resolver<typename Out::ValueType> out;
    Out result = out.GetPromise();
    state_->Attach([out = std::move(out), onResolve = std::move(onResolve)](const detail::PromiseState<T>& state) mutable {
        if (state.status == detail::PromiseStatus::Rejected) {
            out.Reject(state.reason);
        } else {
            detail::SettleFrom(out, [&]() -> decltype(auto) { return detail::CallWithValue<T>(onResolve, state); });
        }
    });
    return result;
}

template <typename T>
template <typename OnResolve, typename OnReject>
auto Promise<T>::Then(OnResolve onResolve, OnReject onReject) const {
    static_assert(std::is_invocable_v<OnReject&, std::exception_ptr>,
                  "a reject callback takes the rejection's std::exception_ptr");
    using Out = detail::Chain<detail::ResolveResult<T, OnResolve>>;
    static_assert(std::is_same_v<Out, detail::Chain<std::invoke_result_t<OnReject&, std::exception_ptr>>>,
                  "both callbacks of Then must settle the same kind of promise");
    Resolver<typename Out::ValueType> out;
    Out result = out.GetPromise();
    state_->Attach([out = std::move(out), onResolve = std::move(onResolve),
                    onReject = std::move(onReject)](const detail::PromiseState<T>& state) mutable {
        if (state.status == detail::PromiseStatus::Rejected) {
            detail::SettleFrom(out, [&]() -> decltype(auto) { return onReject(state.reason); });
        } else {
            detail::SettleFrom(out, [&]() -> decltype(auto) { return detail::CallWithValue<T>(onResolve, state); });
        }
    });
    return result;
}

template <typename T>
template <typename OnReject>
Promise<> Promise<T>::Catch(OnReject onReject) const {
    static_assert(std::is_same_v<detail::Chain<std::invoke_result_t<OnReject&, std::exception_ptr>>, Promise<>>,
                  "a Catch handler takes the std::exception_ptr and returns nothing (or a Promise<>)");
    return Then([] {}, std::move(onReject));
}

template <typename T>
typename Promise<T>::AllType Promise<T>::All(const std::vector<Promise>& promises) {
    using Stored = detail::PromiseStored<T>;
    struct Gather {
        Resolver<typename AllType::ValueType> out;
        size_t remaining = 0;
        std::vector<std::optional<Stored>> values; // empty for value-less promises
    };
    auto gather = std::make_shared<Gather>();
    gather->remaining = promises.size();
    if constexpr (!std::is_void_v<T>) gather->values.resize(promises.size());
    AllType result = gather->out.GetPromise();
    if (promises.empty()) {
        if constexpr (std::is_void_v<T>) {
            gather->out.Resolve();
        } else {
            gather->out.Resolve({});
        }
        return result;
    }
    for (size_t i = 0; i < promises.size(); ++i) {
        promises[i].state_->Attach([gather, i](const detail::PromiseState<T>& state) {
            (void)i; // only value promises store by index
            if (!gather->out.IsPending()) return; // an earlier rejection settled it
            if (state.status == detail::PromiseStatus::Rejected) {
                gather->out.Reject(state.reason);
                return;
            }
            if constexpr (!std::is_void_v<T>) gather->values[i] = *state.value;
            if (--gather->remaining > 0) return;
            if constexpr (std::is_void_v<T>) {
                gather->out.Resolve();
            } else {
                std::vector<Stored> values;
                values.reserve(gather->values.size());
                for (auto& value : gather->values) values.push_back(std::move(*value));
                gather->out.Resolve(std::move(values));
            }
        });
    }
    return result;
}

template <typename T>
PromiseWait<T> Promise<T>::MakeWait() const {
    return PromiseWait<T>(*this);
}

} // namespace engine
