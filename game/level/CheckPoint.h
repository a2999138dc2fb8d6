#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class Animator;
}

// A checkpoint of the track: plays its animation when passed and asks for an interstitial a
// second later. Any collider counts: the physics layers decide what can pass.
class CheckPoint : public engine::Component {
public:
    static constexpr std::string_view Placement = "Checkpoint";

    engine::Ref<engine::Animator> animator;

    void OnTriggerEnter(engine::Collider& other) override;
};
