#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
class Spline;
class Template;
}

// A row of decorations travelling along a path, spread evenly over it and wrapping round at its
// end. They move at the claw scene's balloon speed, read at the first frame.
class SplineFollow : public engine::Component {
public:
    // One travelling object and its distance along the path.
    struct Follower {
        float rate = 0;
        engine::Ref<engine::Object> obj;
    };

    // --- set in the scene ---
    engine::Asset<engine::Template> followerTemplate;
    // World rotation (Euler degrees) of every follower; they do not turn along the path.
    engine::Vector3 offsetRotation;
    int32_t followersCounter = 1;
    // Units per second along the path; replaced by the balloon speed at the first frame.
    float speed = 1;
    float speedMultiplier = 1;
    // Distance added to every follower's start.
    float delay = 0;
    // The path; the followers are placed at its local samples, so it normally sits on this
    // object.
    engine::Ref<engine::Spline> path;

    std::vector<Follower> followers;

    void OnFirstFrame() override;
    void Update() override;

    // Destroys what the active children hold and spawns followersCounter new followers.
    void UpdateFollowers();
};
