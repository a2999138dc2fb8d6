#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

class RefTarget;

// Shared between a target and the handles to it; outlives the target so that handles can
// tell that it is gone. Single-threaded, like the rest of the engine.
struct Anchor {
    RefTarget* target = nullptr;
    uint32_t refs = 0;
    std::string lastName; // what the target was, for the error a dead handle throws
};

inline void Retain(Anchor* anchor) {
    if (anchor != nullptr) ++anchor->refs;
}
inline void Release(Anchor* anchor) {
    if (anchor != nullptr && --anchor->refs == 0) delete anchor;
}

// Base of everything a Ref can point at: objects and components.
class RefTarget {
public:
    RefTarget() : anchor_(new Anchor) {
        anchor_->target = this;
        anchor_->refs = 1;
    }
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    Anchor* GetAnchor() const { return anchor_; }

protected:
    ~RefTarget() {
        anchor_->target = nullptr;
        Release(anchor_);
    }
    // Called by the engine just before the target goes, so dead handles can name it.
    void RecordLastName(std::string name) const { anchor_->lastName = std::move(name); }

private:
    Anchor* anchor_;
};

[[noreturn]] void ThrowDeadReference(const Anchor* anchor, const char* typeName);

} // namespace detail

// A weak handle to an object or a component. It compares equal to nullptr once its target is
// destroyed, and calling through it then throws ReferenceError. Cheap to copy, hashable, and
// usable as a map key; equality is identity.
//
//     Ref<Object> target;
//     if (target != nullptr) target->SetActive(false);
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target != nullptr ? target->GetAnchor() : nullptr) { detail::Retain(anchor_); }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : anchor_(other.anchor_) { detail::Retain(anchor_); }
    Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {
        if (anchor_ == nullptr && other.AnchorOf() != nullptr) {
            anchor_ = other.AnchorOf(); // keep pointing at the dead target, for its name
            detail::Retain(anchor_);
        }
    }
    ~Ref() { detail::Release(anchor_); }

    Ref& operator=(const Ref& other) {
        detail::Retain(other.anchor_);
        detail::Release(anchor_);
        anchor_ = other.anchor_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(anchor_);
            anchor_ = other.anchor_;
            other.anchor_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        detail::Release(anchor_);
        anchor_ = nullptr;
        return *this;
    }

    // The target, or nullptr when unset or destroyed.
    T* Get() const {
        return anchor_ != nullptr && anchor_->target != nullptr ? static_cast<T*>(anchor_->target) : nullptr;
    }
    // The target; throws ReferenceError when unset or destroyed.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return anchor_ == other.AnchorOf();
    }
    bool operator==(const T* other) const { return Get() == other; }

    size_t Hash() const { return std::hash<const void*>()(anchor_); }
    detail::Anchor* AnchorOf() const { return anchor_; }

private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) detail::ThrowDeadReference(anchor_, typeid(T).name());
        return target;
    }
    detail::Anchor* anchor_ = nullptr;
};

// A handle to the same target seen as a more derived type, or null when it is not one.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return ref.Hash(); }
};
