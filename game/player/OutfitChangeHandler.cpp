/*
 * Compares the depth into a tier with a list of steps and raises each step's events when its
 * threshold is crossed in either direction. The isUsed flag remembers which steps are applied, so
 * a repeated percent raises nothing again. Immediate events fire first and the delayed ones are
 * handed to the tween system.
 */
#include "game/player/OutfitChangeHandler.h"

#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"

#include <cmath>

ENGINE_RECORD(DelayedCall, "DelayedCall", FIELD(delay), FIELD(action));
ENGINE_RECORD(ChangeEvent, "ChangeEvent", FIELD(percent), FIELD(delayedCalls), FIELD(onChangeStartedEvent),
              FIELD(delayedCallsReverse), FIELD(onChangeStartedEventReverse), FIELD(isUsed));
ENGINE_TYPE(OutfitChangeHandler, "OutfitChangeHandler", engine::Component, FIELD(changeEvents));

void OutfitChangeHandler::UpdatePercent(float percent) {
    // The sign is dropped, so negative and positive percents drive the same steps.
    percent_ = std::fabs(percent);
    for (ChangeEvent& step : changeEvents) {
        if (!step.isUsed && step.percent < percent_) Forward(step);
    }
    // Forward tests below and this pass tests at or above, so no step can do both in one call. A
    // step at 50 fires at 51 and is undone at 50.
    for (size_t i = changeEvents.size(); i-- > 0;) {
        ChangeEvent& step = changeEvents[i];
        if (step.isUsed && step.percent >= percent_) Reverse(step);
    }
}

void OutfitChangeHandler::OnCreate() {
    for (size_t i = changeEvents.size(); i-- > 0;) {
        ChangeEvent& step = changeEvents[i];
        step.onChangeStartedEventReverse.Raise();
        // Raised directly, not scheduled, and isUsed stays untouched.
        for (DelayedCall& call : step.delayedCallsReverse) call.action.Raise();
    }
}

void OutfitChangeHandler::OnDisable() {
    for (size_t i = changeEvents.size(); i-- > 0;) {
        ChangeEvent& step = changeEvents[i];
        if (step.isUsed) Reverse(step);
    }
}

void OutfitChangeHandler::Forward(ChangeEvent& step) {
    step.isUsed = true;
    step.onChangeStartedEvent.Raise();
    Schedule(step.delayedCalls);
}

void OutfitChangeHandler::Reverse(ChangeEvent& step) {
    step.isUsed = false;
    step.onChangeStartedEventReverse.Raise();
    Schedule(step.delayedCallsReverse);
}

void OutfitChangeHandler::Schedule(std::vector<DelayedCall>& calls) {
    for (DelayedCall& call : calls) {
        // The list is content and never resized while the model lives, so the element stays put;
        // the call dies with this handler.
        DelayedCall* target = &call;
        // A negative, NaN or infinite delay counts as 0.
        const float delay = std::isfinite(call.delay) && call.delay > 0 ? call.delay : 0.0f;
        engine::Tweens::DelayedCall(*this, delay, [target] { target->action.Raise(); }).Unscaled();
    }
}
