#pragma once

#include "engine/core/Event.h"
#include "engine/services/DebugOptions.h"

namespace engine {

// The debug options console of the live engine: one options object, the panel's visibility and
// its event. Only the host opens and closes it (the runner's command line or timeline); the
// console never opens by itself.
class DebugConsole {
public:
    static DebugOptions& Options();

    static void Open();
    static void Close();
    static bool IsVisible();
    // Raised with the new visibility when it changes.
    static Event<bool>& VisibilityChanged();
};

} // namespace engine
