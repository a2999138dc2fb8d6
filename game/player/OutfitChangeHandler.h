#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

// One effect of an outfit step, run after its delay (seconds, unscaled).
struct DelayedCall {
    float delay = 0;
    engine::Event<> action;
};

// One step of a tier model's outfit: it fires when the percent into the tier rises above
// `percent`, and is undone when the percent falls back to it or below.
struct ChangeEvent {
    float percent = 0;
    std::vector<DelayedCall> delayedCalls;
    engine::Event<> onChangeStartedEvent;
    std::vector<DelayedCall> delayedCallsReverse;
    engine::Event<> onChangeStartedEventReverse;
    bool isUsed = false;
};

// On each tier model: dresses it step by step as the character goes deeper into its tier.
// Steps are listed in ascending order of their percent.
class OutfitChangeHandler : public engine::Component {
public:
    std::vector<ChangeEvent> changeEvents;

    // Passes the steps below |percent| upward (first to last), then undoes the used steps at or
    // above it (last to first).
    void UpdatePercent(float percent);
    float Percent() const { return percent_; }

    // The base look: every step's reverse effects at once, without their delays.
    void OnCreate() override;
    // The model was switched away from: every used step is undone, with its delays.
    void OnDisable() override;

private:
    void Forward(ChangeEvent& step);
    void Reverse(ChangeEvent& step);
    void Schedule(std::vector<DelayedCall>& calls);

    float percent_ = 0;
};
