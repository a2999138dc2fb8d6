/*
 * Swaps an object for its counterpart on the devil choice, at most once. The static wall event
 * calls SwapPortal, which spawns the template, copies pose and bonus level to it and switches the
 * original off.
 */
#include "game/level/PortalSwapper.h"

#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/level/BonusController.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(PortalSwapper, "PortalSwapper", engine::Component, FIELD(opposite));

namespace {

Game::BonusController* GateOf(engine::Object& object) {
    // The object itself has precedence over its children; inactive children count too.
    if (auto* gate = object.GetComponent<Game::BonusController>()) return gate;
    return object.GetComponentInChildren<Game::BonusController>(engine::Include::Inactive);
}

} // namespace

void PortalSwapper::OnCreate() { WallTriggerEventSender::Triggered.Add(this, &PortalSwapper::SwapPortal); }

void PortalSwapper::OnDestroy() { WallTriggerEventSender::Triggered.Remove(this, &PortalSwapper::SwapPortal); }

void PortalSwapper::SwapPortal(bool isGood) {
    // The object stays subscribed after it goes inactive, so without swapped_ a second devil event
    // would spawn another copy.
    if (isGood || swapped_) return;
    const engine::Template* counterpart = opposite.Get();
    if (counterpart == nullptr) {
        engine::Log::Error("{0} has no opposite template: the portal stays", Describe());
        return;
    }
    swapped_ = true;
    engine::Object& self = Owner();
    engine::Object& copy = engine::Spawn(counterpart->Root(), self.Parent());
    // Local values can be copied unchanged because both objects have the same parent.
    copy.SetLocalPosition(self.LocalPosition());
    copy.SetLocalRotation(self.LocalRotation());
    copy.SetLocalScale(self.LocalScale());

    Game::BonusController* from = GateOf(self);
    Game::BonusController* to = GateOf(copy);
    if (from != nullptr && to != nullptr) to->bonusLevel = from->bonusLevel;
    else if (from != nullptr)
        engine::Log::Warning("{0}: the opposite has no bonus gate, so its bonus level is not handed on", Describe());
    // Comes last and does not destroy: the subscription lasts until OnDestroy removes it.
    self.SetActive(false);
}
