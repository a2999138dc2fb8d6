#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Object;
}

// An idle bounce for an icon: every cycle it waits 5 s, squashes, jumps to the jump socket
// with a wobble and drops back to the start socket, then starts again.
class IconAnimation : public engine::Component {
public:
    engine::Ref<engine::Object> _startSocket;
    engine::Ref<engine::Object> _jumpSocket;
    engine::Vector3 _preScale{1.25f, 0.75f, 1};
    engine::Vector3 _postScale{0.75f, 1.25f, 1};

    void OnEnable() override;
    void OnDisable() override;

    // Cycles started since the last enable.
    int Cycles() const { return cycles_; }

private:
    void StartCycle();

    int cycles_ = 0;
};
