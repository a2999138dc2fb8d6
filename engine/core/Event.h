#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

// Identifies one subscription, for removing a lambda.
struct EventToken {
    uint64_t id = 0;
    bool operator==(const EventToken&) const = default;
};

namespace detail {
uint64_t NextEventTokenId();
} // namespace detail

// A multicast event.
//
//     Event<bool> Triggered;
//     Triggered.Add(this, &Level::OnWallTriggered);   // bound to a component
//     Triggered.Add(&OnTriggeredStatic);               // a free function
//     Triggered.Add(*this, [this](bool good) { ... }); // a lambda with an owner
//     EventToken token = Triggered.Add([](bool) { ... }); // no owner: keep the token
//     Triggered.Raise(true);
//
// Handlers run in subscription order; raising with no handler does nothing. The same handler
// may be added twice; Remove removes one registration, the last one added. A raise calls the
// handlers subscribed when it began, skipping those removed meanwhile, so a handler may add or
// remove handlers (itself included). A handler whose owner (a component or object) has been
// destroyed is skipped and dropped, so a forgotten removal never calls freed memory. An
// exception thrown by a handler leaves the raise at once and travels to the raiser.
template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <typename T, typename M>
        requires(std::is_base_of_v<detail::RefTarget, T> && std::is_base_of_v<M, T>)
    EventToken Add(T* owner, void (M::*method)(Args...)) {
        return Push(owner->GetAnchor(), Key::Of(method),
                    [target = static_cast<M*>(owner), method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
    }
    EventToken Add(void (*function)(Args...)) {
        return Push(nullptr, Key::Of(function), [function](Args... args) { function(std::forward<Args>(args)...); });
    }
    // A lambda that lives as long as its owner.
    template <typename F>
        requires std::is_invocable_v<F&, Args...>
    EventToken Add(const detail::RefTarget& owner, F&& function) {
        return Push(owner.GetAnchor(), Key{}, Function(std::forward<F>(function)));
    }
    // A lambda without owner: keep the token to remove it.
    template <typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, void (*)(Args...)>)
    EventToken Add(F&& function) {
        return Push(nullptr, Key{}, Function(std::forward<F>(function)));
    }

    template <typename T, typename M>
        requires std::is_base_of_v<M, T>
    void Remove(T* owner, void (M::*method)(Args...)) {
        RemoveLast(owner->GetAnchor(), Key::Of(method));
    }
    void Remove(void (*function)(Args...)) { RemoveLast(nullptr, Key::Of(function)); }
    void Remove(EventToken token) {
        RemoveWhere([&](const Handler& handler) { return handler.token == token; }, true);
    }
    // Every handler of this owner.
    void RemoveAll(const detail::RefTarget& owner) {
        const detail::Anchor* anchor = owner.GetAnchor();
        RemoveWhere([&](const Handler& handler) { return handler.owner == anchor; }, false);
    }
    void Clear() {
        if (handlers_ == nullptr) return;
        for (const auto& handler : *handlers_) handler->removed = true;
        handlers_.reset();
    }

    void Raise(Args... args) const {
        if (handlers_ == nullptr || handlers_->empty()) return;
        const std::shared_ptr<const List> snapshot = handlers_;
        bool sawDead = false;
        for (const auto& handler : *snapshot) {
            if (handler->removed) continue;
            if (handler->owner != nullptr && handler->owner->target == nullptr) {
                sawDead = true;
                continue;
            }
            handler->call(args...);
        }
        if (sawDead) const_cast<Event*>(this)->DropDead();
    }

    // Live handlers, the owners of which still exist.
    size_t Count() const {
        size_t count = 0;
        if (handlers_ != nullptr) {
            for (const auto& handler : *handlers_)
                count += !handler->removed && (handler->owner == nullptr || handler->owner->target != nullptr);
        }
        return count;
    }
    bool HasHandlers() const { return Count() > 0; }

    // A handler wired by content: the method `methodName` of the component `target`.
    void AddBinding(Ref<Component> target, std::string methodName, std::function<void(Component&, Args...)> invoke) {
        Component* raw = target.Get();
        detail::Anchor* anchor = target.AnchorOf();
        EventToken token = Push(anchor, Key{}, [raw, invoke](Args... args) {
            invoke(*raw, std::forward<Args>(args)...);
        });
        bindings_.push_back({std::move(target), std::move(methodName), std::move(invoke), token});
    }
    struct Binding {
        Ref<Component> target;
        std::string method;
        std::function<void(Component&, Args...)> invoke;
        EventToken token;
    };
    const std::vector<Binding>& Bindings() const { return bindings_; }

private:
    // What removal matches on: the function (free or member) as bytes.
    struct Key {
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        std::type_index type = typeid(void);
        bool set = false;
        template <typename P>
        static Key Of(P pointer) {
            static_assert(sizeof(P) <= sizeof(Key::bytes));
            Key key;
            std::memcpy(key.bytes.data(), &pointer, sizeof(P));
            key.type = typeid(P);
            key.set = true;
            return key;
        }
        bool operator==(const Key& other) const {
            return set && other.set && type == other.type && bytes == other.bytes;
        }
    };

    struct Handler {
        ~Handler() { detail::Release(owner); }
        detail::Anchor* owner = nullptr; // retained
        Key key;
        EventToken token;
        Function call;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Handler>>;

    EventToken Push(detail::Anchor* owner, Key key, Function call) {
        auto handler = std::make_shared<Handler>();
        detail::Retain(owner);
        handler->owner = owner;
        handler->key = key;
        handler->token = EventToken{detail::NextEventTokenId()};
        handler->call = std::move(call);
        auto list = handlers_ != nullptr ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        list->push_back(handler);
        handlers_ = std::move(list);
        return handler->token;
    }

    void RemoveLast(const detail::Anchor* owner, const Key& key) {
        RemoveWhere([&](const Handler& handler) { return handler.owner == owner && handler.key == key; }, true);
    }

    template <typename Match>
    void RemoveWhere(Match match, bool lastOnly) {
        if (handlers_ == nullptr) return;
        auto list = std::make_shared<List>(*handlers_);
        bool removedAny = false;
        for (size_t i = list->size(); i-- > 0;) {
            if ((*list)[i]->removed || !match(*(*list)[i])) continue;
            (*list)[i]->removed = true;
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            removedAny = true;
            if (lastOnly) break;
        }
        if (removedAny) handlers_ = std::move(list);
    }

    void DropDead() {
        RemoveWhere([](const Handler& handler) { return handler.owner != nullptr && handler.owner->target == nullptr; },
                    false);
    }

    std::shared_ptr<const List> handlers_;
    std::vector<Binding> bindings_;
};

} // namespace engine
