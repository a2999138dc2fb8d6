#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine {

namespace detail {
std::vector<Component*> FindComponents(const TypeInfo& type, Include include, bool firstOnly);
}

// The first component of type T (or a subtype) on an object active in the hierarchy, across
// the loaded scenes: the kept objects first, then the scenes in load order, each in pre-order
// of its roots. With Include::Inactive, inactive objects count too. Objects of scenes that are
// not activated yet, and templates, are never found.
template <typename T>
T* FindFirst(Include include = Include::ActiveOnly) {
    std::vector<Component*> found = detail::FindComponents(TypeOf<T>(), include, true);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

// Every such component, in the same order.
template <typename T>
std::vector<T*> FindAll(Include include = Include::ActiveOnly) {
    std::vector<T*> typed;
    for (Component* component : detail::FindComponents(TypeOf<T>(), include, false)) typed.push_back(static_cast<T*>(component));
    return typed;
}

} // namespace engine
