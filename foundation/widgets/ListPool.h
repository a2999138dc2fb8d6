#pragma once

#include "foundation/widgets/ObjectPool.h"

#include <vector>

namespace Pellarin::UI::Widgets {

// Cleared lists for per-rebuild work (mesh effects), so that steady-state rebuilds allocate no
// new lists: a released list keeps its capacity. One pool per element type, made on first use
// and kept for the whole run. Release each list once, after its last use.
template <typename T>
class ListPool {
public:
    ListPool() = delete;

    // An empty list.
    static std::vector<T>* Get() { return s_ListPool().Get(); }
    // Clears the list and keeps it for reuse.
    static void Release(std::vector<T>* toRelease) { s_ListPool().Release(toRelease); }

    static ObjectPool<std::vector<T>>& s_ListPool() {
        static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

} // namespace Pellarin::UI::Widgets
