/*
 * Switches two badge groups in response to the shared wall trigger, listening from the first frame
 * until destruction. OpenFeverBadges is a separate entry that turns one group on and leaves the
 * other as it was.
 */
#include "game/player/BadgeSwapper.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(BadgeSwapper, "BadgeSwapper", engine::Component, FIELD(angelBadge), FIELD(demonBadge));

void BadgeSwapper::OnFirstFrame() { WallTriggerEventSender::Triggered.Add(this, &BadgeSwapper::SelectSide); }

// Triggered is static and can outlive this component, so the handler has to be taken off here.
void BadgeSwapper::OnDestroy() { WallTriggerEventSender::Triggered.Remove(this, &BadgeSwapper::SelectSide); }

void BadgeSwapper::OpenFeverBadges(bool isAngel) {
    if (engine::Object* badge = (isAngel ? angelBadge : demonBadge).Get()) badge->SetActive(true);
}

void BadgeSwapper::SelectSide(bool isGood) {
    // The character starts on the angel badge, so the angel side changes nothing.
    if (isGood) return;
    if (engine::Object* badge = angelBadge.Get()) badge->SetActive(false);
    if (engine::Object* badge = demonBadge.Get()) badge->SetActive(true);
}
