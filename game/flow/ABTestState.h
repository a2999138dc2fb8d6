#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

// The older single-state cohort.
enum class ABTestState : int32_t {
    Control = 0,
};

// The older cohort holder of the game scene (the game manager's abTestController). Only the
// debug options change its state; a change ends the current run as a failure.
class ABTestController : public engine::Component {
public:
    ABTestState ABState = ABTestState::Control;

    // Raised by UpdateABState with the new state.
    static inline engine::Event<ABTestState> ABStateUpdated;

    void OnFirstFrame() override;

    // Sets the state, raises ABStateUpdated, then fails the current run and finishes it fully
    // through the game manager (a warning and no run change when the scene has none).
    void UpdateABState(ABTestState value);
    // Back to Control.
    void GetCohort();
};
