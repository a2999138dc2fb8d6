#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

// A door that opens while anything stands in its trigger.
class Doors : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Animator parameter id of "itsopen".
    static int ItsOpen();

private:
    void SetOpen(bool open);

    engine::Ref<engine::Animator> anim_;
};
