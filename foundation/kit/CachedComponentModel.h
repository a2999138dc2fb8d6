#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Orvane::Kit {

// A lazily filled handle to a component of type T on an object. Owners keep it as a field and
// call Initialize wherever they need the component: the lookup runs once, and again only after
// the cached component was destroyed (the handle then reads as empty).
//
//     CachedComponentModel<engine::CanvasGroup> group;
//     group.Initialize(*this, true)->SetAlpha(0);
template <typename T>
class CachedComponentModel {
public:
    // The cached component, or nullptr; never looks anything up.
    T* Value() const { return cachedComponent_.Get(); }

    // The cached component when it is still alive; otherwise the object's first T, or, when it
    // has none and addIfNotFound is set, a new T added to it. Returns what is now cached
    // (nullptr when nothing was found or added).
    T* Initialize(engine::Object& obj, bool addIfNotFound = false) {
        if (T* cached = cachedComponent_.Get()) return cached;
        T* found = obj.GetComponent<T>();
        if (found == nullptr && addIfNotFound) found = &obj.AddComponent<T>();
        cachedComponent_ = engine::Ref<T>(found);
        return found;
    }

    // The same on the component's object.
    T* Initialize(engine::Component& obj, bool addIfNotFound = false) { return Initialize(obj.Owner(), addIfNotFound); }

private:
    engine::Ref<T> cachedComponent_;
};

} // namespace Orvane::Kit
