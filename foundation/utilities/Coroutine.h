#pragma once

#include "engine/core/Sequence.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Pellarin::Utilities {

// A routine the coroutine handler can drive one wait at a time, so that it can pause it or
// stop it between two waits. Where an engine::Sequence co_awaits, a Coroutine co_yields:
//
//     Pellarin::Utilities::Coroutine Flash(engine::Ref<engine::Object> target) {
//         co_yield engine::WaitSeconds(0.5);           // any engine wait, moved into the routine
//         if (target != nullptr) target->SetActive(false);
//         co_yield Blink(target);                       // another Coroutine: stepped as part of this one
//         co_yield SomeSequence();                      // an engine::Sequence: one step, run to its end
//     }
//
// As with engine sequences, write routines as free or member functions taking their
// arguments by value. A Coroutine is move-only; a default-constructed one holds nothing and
// ends at once.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::unique_ptr<engine::Wait> wait;
        std::shared_ptr<void> waitOwner; // keeps a shared wait source alive while its wait runs
        std::optional<engine::Sequence> sequence;
        Handle nested;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <typename W>
            requires std::derived_from<std::remove_cvref_t<W>, engine::Wait>
        std::suspend_always yield_value(W&& yielded) {
            wait = std::make_unique<std::remove_cvref_t<W>>(std::forward<W>(yielded));
            return {};
        }
        std::suspend_always yield_value(std::unique_ptr<engine::Wait> yielded) {
            wait = std::move(yielded);
            return {};
        }
        template <typename S>
            requires engine::WaitSource<S>
        std::suspend_always yield_value(S& source) {
            using W = decltype(source.MakeWait());
            wait = std::make_unique<W>(source.MakeWait());
            return {};
        }
        template <typename S>
            requires engine::WaitSource<S>
        std::suspend_always yield_value(const std::shared_ptr<S>& source) {
            using W = decltype(source->MakeWait());
            waitOwner = source;
            wait = std::make_unique<W>(source->MakeWait());
            return {};
        }
        std::suspend_always yield_value(engine::Sequence yielded) {
            sequence.emplace(std::move(yielded));
            return {};
        }
        std::suspend_always yield_value(Coroutine inner) {
            nested = std::exchange(inner.root_, {});
            return {};
        }

        // A Coroutine hands its waits to the handler with co_yield; it cannot co_await.
        template <typename T>
        void await_transform(T&&) = delete;
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : root_(std::exchange(other.root_, {})), stack_(std::move(other.stack_)) {
        other.stack_.clear();
    }
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            root_ = std::exchange(other.root_, {});
            stack_ = std::move(other.stack_);
            other.stack_.clear();
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Destroy(); }

    // Runs the routine up to its next wait. True when it yielded one (read it with
    // CurrentWait or TakeSequence), false once it has ended or holds nothing. An exception
    // thrown by the routine comes out here, and the routine counts as ended.
    bool MoveNext() {
        if (root_) {
            stack_.push_back(std::exchange(root_, {}));
        }
        while (!stack_.empty()) {
            Handle top = stack_.back();
            promise_type& promise = top.promise();
            promise.wait.reset();
            promise.waitOwner.reset();
            promise.sequence.reset();
            top.resume();
            if (promise.error) {
                const std::exception_ptr error = promise.error;
                Destroy();
                std::rethrow_exception(error);
            }
            if (top.done()) {
                top.destroy();
                stack_.pop_back();
                continue; // the routine that yielded it goes on at once
            }
            if (promise.nested) {
                stack_.push_back(std::exchange(promise.nested, {}));
                continue; // an inner routine starts at once
            }
            return true;
        }
        return false;
    }

    // The wait yielded by the last MoveNext, or nullptr when it yielded a sequence.
    engine::Wait* CurrentWait() const { return stack_.empty() ? nullptr : stack_.back().promise().wait.get(); }
    // The sequence yielded by the last MoveNext, taken out of the routine; empty when none.
    std::optional<engine::Sequence> TakeSequence() {
        if (stack_.empty() || !stack_.back().promise().sequence) return std::nullopt;
        std::optional<engine::Sequence> taken = std::move(stack_.back().promise().sequence);
        stack_.back().promise().sequence.reset();
        return taken;
    }
    // Not started, or still between two waits.
    bool HasEnded() const { return !root_ && stack_.empty(); }

private:
    explicit Coroutine(Handle root) : root_(root) {}

    void Destroy() {
        if (root_) root_.destroy();
        root_ = {};
        // Innermost first: an inner routine's locals go before those of the one awaiting it.
        while (!stack_.empty()) {
            stack_.back().destroy();
            stack_.pop_back();
        }
    }

    Handle root_;              // before the first MoveNext
    std::vector<Handle> stack_; // the running routine and the inner ones it is stepping, outermost first
};

} // namespace Pellarin::Utilities
