#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace ToolsPellar {
class CurveAnimator;
}

// A sliding door pair: it stands closed until OpenDoor switches on its halves' animations.
class DoorParent : public engine::Component {
public:
    engine::Ref<ToolsPellar::CurveAnimator> left;
    engine::Ref<ToolsPellar::CurveAnimator> right;
    // Shown when the pair goes away.
    std::vector<engine::Ref<engine::Object>> confetti;

    // Both halves start opening.
    void OpenDoor();
    // Bindable from animations: 0.5 s later the confetti is lifted out of the door and shown,
    // and a frame later the pair is removed.
    void WaitDestroy();

private:
    engine::Sequence WaitDestroySequence();
};
