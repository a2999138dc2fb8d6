#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"

// Replaces its object (a bonus gate, or anything) by the devil counterpart when the devil side
// is chosen, whatever side the level was laid out for. It answers the side choice itself.
class PortalSwapper : public engine::Component {
public:
    // The devil counterpart, spawned in this object's place.
    engine::Asset<engine::Template> opposite;

    void OnCreate() override;
    void OnDestroy() override;

    // Nothing for the angel side. For the devil side: a copy of `opposite` under this object's
    // parent at its local pose, leading to this gate's bonus level; this object goes inactive.
    void SwapPortal(bool isGood);

private:
    bool swapped_ = false;
};
