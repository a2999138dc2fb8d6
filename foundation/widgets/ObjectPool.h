#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <vector>

namespace Pellarin::UI::Widgets {

// A pool of reusable elements. The pool owns every element it ever made, for the whole run:
// Get hands out a pointer that stays valid, Release takes it back for the next Get. Main thread
// only; nothing is locked.
//
// Only the plainest double release is caught (the element already on top of the stack): it is
// logged and not pushed again. Releasing an element twice with others in between, or one the
// pool did not make, is a caller error that goes unnoticed.
template <typename T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A released element if there is one (the last released first), otherwise a new one.
    T* Get() {
        T* element;
        if (m_Stack.empty()) {
            owned_.push_back(std::make_unique<T>());
            element = owned_.back().get();
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    void Release(T* element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

    // Elements ever made by the pool.
    int countAll() const { return static_cast<int>(owned_.size()); }
    int countActive() const { return countAll() - countInactive(); }
    // Elements waiting in the pool.
    int countInactive() const { return static_cast<int>(m_Stack.size()); }

private:
    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    std::vector<std::unique_ptr<T>> owned_;
};

} // namespace Pellarin::UI::Widgets
