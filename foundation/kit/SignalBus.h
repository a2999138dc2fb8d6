#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Orvane::Kit {

// A process-wide publish/subscribe registry keyed by the signal's exact type.
//
//     struct LevelWon { int level; };
//     SignalBus::Subscribe<LevelWon>(this, &Hud::OnLevelWon);   // void Hud::OnLevelWon(const LevelWon&)
//     SignalBus::Fire(LevelWon{3});
//     SignalBus::Unsubscribe<LevelWon>(this, &Hud::OnLevelWon);
//
// A subscriber is a (target, method) pair, or a free function with no target. Subscribers run
// in subscription order; only subscribers of the exact type are called, never those of a base.
// The same callback subscribed twice runs twice; Unsubscribe removes every copy of it.
//
// When the target is an engine object or component, the bus holds it weakly: once it is
// destroyed its subscription is skipped and dropped, so a forgotten Unsubscribe never calls
// freed memory. Other targets must unsubscribe before they go.
//
// A subscriber that throws ends the Fire there; the exception travels to the caller. Changing
// the subscriptions of the type being fired from inside one of its subscribers is an error:
// the change is made, and the Fire stops after that subscriber with engine::StateError.
// Main thread only; no lock.
class SignalBus {
public:
    template <typename T>
    using SignalDelegate = void (*)(const T&);

    // One subscription: the object called (null for a free function) and its method.
    struct Subscriber {
        const void* target = nullptr;
        std::type_index methodType = typeid(void);
        std::shared_ptr<const void> method; // the function or member pointer itself
        bool weakTarget = false;            // target is an engine object or component
        engine::Ref<engine::detail::RefTarget> owner;
        void (*call)(const Subscriber& self, const void* signal) = nullptr;

        template <typename P>
        bool Is(const void* otherTarget, P otherMethod) const {
            return target == otherTarget && methodType == typeid(P) &&
                   *static_cast<const P*>(method.get()) == otherMethod;
        }
        bool Dead() const { return weakTarget && owner == nullptr; }
    };

    template <typename T>
    static void Subscribe(SignalDelegate<T> callback) {
        Subscriber subscriber = Make(nullptr, callback);
        subscriber.call = [](const Subscriber& self, const void* signal) {
            (*static_cast<const SignalDelegate<T>*>(self.method.get()))(*static_cast<const T*>(signal));
        };
        Add(typeid(T), std::move(subscriber));
    }

    template <typename T, typename C, typename M>
        requires std::is_base_of_v<M, C>
    static void Subscribe(C* target, void (M::*method)(const T&)) {
        using Method = void (M::*)(const T&);
        Subscriber subscriber = Make(static_cast<M*>(target), method);
        if constexpr (std::is_base_of_v<engine::detail::RefTarget, C>) {
            subscriber.weakTarget = true;
            subscriber.owner = engine::Ref<engine::detail::RefTarget>(static_cast<engine::detail::RefTarget*>(target));
        }
        subscriber.call = [](const Subscriber& self, const void* signal) {
            M* object = static_cast<M*>(const_cast<void*>(self.target));
            (object->*(*static_cast<const Method*>(self.method.get())))(*static_cast<const T*>(signal));
        };
        Add(typeid(T), std::move(subscriber));
    }

    // Removes every subscription of that callback; unknown types and callbacks are ignored.
    template <typename T>
    static void Unsubscribe(SignalDelegate<T> callback) {
        Remove(typeid(T), [callback](const Subscriber& s) { return s.Is(nullptr, callback); });
    }

    template <typename T, typename C, typename M>
        requires std::is_base_of_v<M, C>
    static void Unsubscribe(C* target, void (M::*method)(const T&)) {
        const void* key = static_cast<const void*>(static_cast<M*>(target));
        Remove(typeid(T), [key, method](const Subscriber& s) { return s.Is(key, method); });
    }

    // Calls every subscriber of exactly T, in subscription order. Nothing without subscribers.
    template <typename T>
    static void Fire(const T& signal) {
        FireErased(typeid(T), &signal);
    }

    // Live subscriptions of T (a callback subscribed twice counts twice).
    template <typename T>
    static size_t SubscriberCount() {
        return CountOf(typeid(T));
    }

private:
    template <typename P>
    static Subscriber Make(const void* target, P method) {
        Subscriber subscriber;
        subscriber.target = target;
        subscriber.methodType = typeid(P);
        subscriber.method = std::make_shared<const P>(method);
        return subscriber;
    }

    // The subscriptions of one type; `version` changes with every change of the list, so a Fire
    // can tell that a subscriber changed it.
    struct List {
        std::vector<std::shared_ptr<const Subscriber>> subscribers;
        uint64_t version = 0;
        int firing = 0;
    };

    static std::unordered_map<std::type_index, List>& Lists();
    static void Add(std::type_index type, Subscriber subscriber);
    template <typename Match>
    static void Remove(std::type_index type, Match match) {
        auto found = Lists().find(type);
        if (found == Lists().end()) return;
        List& list = found->second;
        if (std::erase_if(list.subscribers, [&](const auto& s) { return match(*s) || s->Dead(); }) > 0) ++list.version;
    }
    static void FireErased(std::type_index type, const void* signal);
    static size_t CountOf(std::type_index type);
};

} // namespace Orvane::Kit
