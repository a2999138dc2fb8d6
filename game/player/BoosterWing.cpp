/*
 * Shows a wing object when a boost is rewarded and hides it at the next wall trigger. Both signals
 * come from static events that this component joins on its first frame and leaves when destroyed.
 */
#include "game/player/BoosterWing.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuPanel.h"

ENGINE_TYPE(BoosterWing, "BoosterWing", engine::Component, FIELD(wing), FIELD(playerController));

void BoosterWing::OnFirstFrame() {
    const PlayerController* player = playerController.Get();
    // Catches a reward flagged before this component subscribed; OnBoostRewarded covers later
    // ones.
    if (player != nullptr && player->isRewarded) OpenWing();
    WallTriggerEventSender::Triggered.Add(this, &BoosterWing::CloseWing);
    MenuPanel::OnBoostRewarded.Add(this, &BoosterWing::OpenWing);
}

void BoosterWing::OnDestroy() {
    WallTriggerEventSender::Triggered.Remove(this, &BoosterWing::CloseWing);
    MenuPanel::OnBoostRewarded.Remove(this, &BoosterWing::OpenWing);
}

void BoosterWing::OpenWing() {
    if (engine::Object* shown = wing.Get()) shown->SetActive(true);
}

void BoosterWing::CloseWing(bool /*isGood*/) {
    if (engine::Object* shown = wing.Get()) shown->SetActive(false);
}
