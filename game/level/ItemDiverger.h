#pragma once

#include "engine/core/Component.h"

namespace CPI {

// A group of items that slides sideways when the level's diverge trigger fires.
class ItemDiverger : public engine::Component {
public:
    // Local x units; negative slides left.
    float moveDistance = 0;
    float moveTime = 0;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Slides from the current local x by moveDistance over moveTime, at a constant speed.
    void MoveItem();

private:
    bool subscribed_ = false;
};

} // namespace CPI
