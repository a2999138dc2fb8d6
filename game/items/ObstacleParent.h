#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class ObstacleObject;

// A group of flying obstacles: the first one the character hits disarms them all, so a second
// obstacle of the group cannot be hit.
class ObstacleParent : public engine::Component {
public:
    std::vector<engine::Ref<ObstacleObject>> childObstacle;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Switches off every obstacle's sphere collider and drops the group's handlers.
    void CloseObstacle();

private:
    void Unsubscribe();
    bool subscribed_ = false;
};
