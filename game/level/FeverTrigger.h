#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// At the start of a fever stage: shows the fever area of the player's goal side.
class FeverTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> angelArea;
    engine::Ref<engine::Object> demonArea;

    void OnTriggerEnter(engine::Collider& other) override;
};
