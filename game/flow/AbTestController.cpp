/*
 * Waits for the SDK's initialisation, copies the delivered records over the built-in ones and then
 * announces it. Two flags guide this: subscribed_ pairs each subscription with one removal, and
 * filled_ marks the records as final.
 */
#include "game/flow/AbTestController.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"

#include <utility>

namespace AbTesting {

namespace {

// A delivered record replaces ours whole; an undelivered one leaves ours as it is.
template <typename Record>
void Take(Record& record) {
    // An empty result skips the move, so the defaults survive.
    if (auto delivered = engine::OrvanePlume::GetItem<Record>()) record = std::move(*delivered);
}

} // namespace

void AbTestController::OnCreate() { Owner().KeepAcrossLoads(); }

void AbTestController::OnFirstFrame() {
    // Prevents a second subscription, and a new one after the fill.
    if (filled_ || subscribed_) return;
    subscribed_ = true;
    engine::OrvanePlume::SubscribeOnInitializationFinished(this, &AbTestController::OnSdkInitialized);
}

void AbTestController::OnDestroySpecific() {
    // Needed when the hub is destroyed before the SDK finishes; otherwise the callback would reach
    // a dead object.
    if (subscribed_) engine::OrvanePlume::UnsubscribeOnInitializationFinished(this, &AbTestController::OnSdkInitialized);
    subscribed_ = false;
}

void AbTestController::OnSdkInitialized() {
    // Unsubscribes first, so the fill happens once.
    engine::OrvanePlume::UnsubscribeOnInitializationFinished(this, &AbTestController::OnSdkInitialized);
    subscribed_ = false;

    Take(generalConfig);
    Take(pickupEventsConfig);
    Take(videoRewardConfig);
    Take(popupReminderCityBuildingConfig);
    Take(matchConfig);
    Take(pitstopConfig);
    Take(planeModeBlockerConfig);
    Take(chestroomConfig);
    Take(stickerCollectionsConfig);
    // Set before Finish is raised, so its listeners already see IsFilled() return true.
    filled_ = true;

    Finish.Raise();
}

} // namespace AbTesting

// The records are fields too, so a scene can give the hub other built-in defaults.
ENGINE_TYPE(AbTesting::AbTestController, "AbTesting.AbTestController", engine::Component, FIELD(generalConfig),
            FIELD(pickupEventsConfig), FIELD(videoRewardConfig), FIELD(popupReminderCityBuildingConfig),
            FIELD(matchConfig), FIELD(pitstopConfig), FIELD(planeModeBlockerConfig), FIELD(chestroomConfig),
            FIELD(stickerCollectionsConfig));
