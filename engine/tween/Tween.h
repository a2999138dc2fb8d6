#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

class Curve;
namespace detail {
struct TweenNode;
}

// What tweens are found by: an id, a target or an owner. A key is a text, a number, an object
// or component (held weakly; it stays distinct from every other target even once destroyed),
// or the address of some other tweened thing. Equality is identity for handles.
class TweenKey {
public:
    TweenKey() = default;
    TweenKey(const char* text) : kind_(Kind::Text), text_(text) {}
    TweenKey(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    TweenKey(int number) : kind_(Kind::Number), number_(number) {}
    TweenKey(int64_t number) : kind_(Kind::Number), number_(number) {}
    TweenKey(const Object& object) : kind_(Kind::Object), handle_(const_cast<Object*>(&object)) {}
    TweenKey(const Component& component)
        : kind_(Kind::Component), handle_(const_cast<Component*>(&component)) {}
    template <typename T>
        requires std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>
    TweenKey(const Ref<T>& ref)
        : kind_(std::is_base_of_v<Object, T> ? Kind::Object : Kind::Component), handle_(ref) {
        if (ref.AnchorOf() == nullptr) kind_ = Kind::None;
    }

    // A tweened thing that is no object: a component when it is one, otherwise its address.
    template <typename T>
    static TweenKey Of(const T& target) {
        TweenKey key;
        key.kind_ = Kind::Address;
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* component = dynamic_cast<const Component*>(&target)) return TweenKey(*component);
            key.address_ = dynamic_cast<const void*>(&target);
        } else {
            key.address_ = &target;
        }
        return key;
    }

    bool IsEmpty() const { return kind_ == Kind::None; }
    // An object or component, alive or not.
    bool IsHandle() const { return kind_ == Kind::Object || kind_ == Kind::Component; }
    // An object or component that has been destroyed.
    bool IsDead() const { return IsHandle() && handle_ == nullptr; }
    // "'Root/Child'", "Demo.Door on 'Gate'", "id 'intro'", for messages.
    std::string Describe() const;
    // Throws ReferenceError when the key is a destroyed object or component.
    void CheckAlive() const;

    bool operator==(const TweenKey& other) const;

private:
    enum class Kind : uint8_t { None, Text, Number, Object, Component, Address };
    Kind kind_ = Kind::None;
    std::string text_;
    int64_t number_ = 0;
    Ref<detail::RefTarget> handle_;
    const void* address_ = nullptr;
};

// How a looping tween starts its next play: from the start again, or back the way it came.
enum class LoopMode { Restart, Yoyo };

// A start value given to From(value).
using TweenValue = std::variant<float, Vector2, Vector3, Color>;

// A handle to a tween, a sequence or a delayed call. Tweens start playing when they are made;
// the setters below chain and are meant for the frame of creation. The handle stays safe after
// the tween ends: every operation then does nothing and IsActive() is false.
//
//     Tweens::LocalMove(card, {0, 2, 0}, 0.5f).Ease(EaseKind::OutBack).Delay(0.1f).OnComplete(done);
class Tween {
public:
    Tween() = default;

    // Not killed and not completed (a recyclable sequence stays active once complete).
    bool IsActive() const;
    // Active and advancing (a completed recyclable sequence is active but not playing).
    bool IsPlaying() const;

    Tween& Ease(EaseKind kind);
    // An animation curve over [0, 1] as the ease.
    Tween& Ease(const Curve& curve);
    // By content name; ContentError naming the target for an unknown one.
    Tween& Ease(std::string_view name);
    // Seconds before the tween starts, counted from its creation; it takes its start value then.
    Tween& Delay(float seconds);
    // The number of plays (-1: forever; 0 counts as 1) and how each play after the first begins.
    Tween& Loops(int plays, LoopMode mode = LoopMode::Restart);
    // Advance on unscaled time, so the tween runs at time scale 0.
    Tween& Unscaled(bool unscaled = true);
    Tween& Id(TweenKey id);
    // What kill-by-target and IsTweening find it by; a destroyed object or component target
    // kills the tween silently.
    Tween& Target(TweenKey target);
    // The tween ends silently, with no completion, once its owner is destroyed.
    Tween& Owner(TweenKey owner);
    // Called after each update of the values.
    Tween& OnUpdate(std::function<void()> callback);
    // The one completion slot: replaces what it held.
    Tween& OnComplete(std::function<void()> callback);
    std::function<void()> CompletionCallback() const;
    // Sets the property to the tween's end value at once and tweens back to the value it had.
    Tween& From();
    // Sets the property to `start` at once and tweens from there; ArgumentError when the type
    // is not the property's.
    Tween& From(TweenValue start);

    // Stops the tween. With `complete` it first jumps to its end values (a tween looping
    // forever to the end of its current play) and calls its completion callback. On a tween
    // inside a sequence it acts on the outermost sequence.
    void Kill(bool complete = false);

    // One play's length (for a sequence, its steps), and the seconds elapsed since creation.
    float Duration() const;
    float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.node_ == b.node_; }

    // Wraps a node the library made; for the tween kinds.
    static Tween Adopt(std::shared_ptr<detail::TweenNode> node);

protected:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    // The node when the tween is still active.
    detail::TweenNode* Live() const;

    std::shared_ptr<detail::TweenNode> node_;
};

} // namespace engine
