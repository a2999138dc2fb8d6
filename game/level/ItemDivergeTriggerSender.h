#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace CPI {

// A trigger that, once per level, makes the level's item groups slide sideways.
class ItemDivergeTriggerSender : public engine::Component {
public:
    static inline engine::Event<> Triggered;
    // Whether Triggered has fired since the last reset; every sender of a new level resets it.
    static inline bool _selected = false;

    void OnFirstFrame() override;
    // Any collider counts: the physics layers decide what can enter.
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace CPI
