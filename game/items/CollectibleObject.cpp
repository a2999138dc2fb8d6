/*
 * Moves, consumes and removes a track item. A moving obstacle patrols between two ends by tweens
 * that start each other on completion, until it is hit or destroyed. A player contact goes first
 * to a live feature if the item is flagged for one; flagged items and obstacles then end in
 * TryConsume, while the rest raise OnObjectCollected and are destroyed, alone or with their gate
 * assembly. The consumed and destroyed flags keep repeated contacts from acting again.
 */
#include "game/items/CollectibleObject.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/StickerCollectionsController.h"

ENGINE_TYPE(CollectibleObject, "CollectibleObject", engine::Component, FIELD(charityPoint), FIELD(isGate),
            FIELD(canCombo), FIELD(enoughCharityForWings), FIELD(collectableType), FIELD(isClawMachineTicket),
            FIELD(isMatch3Move), FIELD(isChestroomKey), FIELD(isStickersPack), FIELD(gateMate), FIELD(isDynamic),
            FIELD(isMathGate), FIELD(mathParent), FIELD(isLookingRight), FIELD(patrolTime), FIELD(flyTime),
            FIELD(vanishTime), FIELD(meshRenderer), FIELD(weaponRenderer), FIELD(accessoryRenderer),
            FIELD(beltRenderer), ::engine::detail::FieldSpec{"_patrolMax", &Self::patrolMax});

namespace {

using Orvane::Optimisation::Chestroom::ChestroomController;
using Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Orvane::Optimisation::Match3::Scripts::Match3Controller;

const engine::Vector3 TurnAround{0, 180, 0};

void NoController(const CollectibleObject& item, std::string_view feature) {
    engine::Log::Warning("{0}: no {1} in the scene to take the pickup", item.Describe(), feature);
}

} // namespace

void CollectibleObject::OnFirstFrame() {
    if (!isDynamic || patrolTime == 0) return;
    // The first leg lasts the share of a full sweep that the distance still to go takes.
    const float x = Owner().LocalPosition().x;
    const float width = 2 * patrolMax;
    // With patrolTime 2 and patrolMax 2.3 the width is 4.6, so from x = 1.15 the leg to the right
    // takes 2 * 1.15 / 4.6 = 0.5 seconds and the leg to the left 2 * 3.45 / 4.6 = 1.5. A zero
    // width gives 0 instead of dividing by it.
    if (isLookingRight) PatrolRight(width > 0 ? patrolTime * (patrolMax - x) / width : 0);
    else PatrolLeft(width > 0 ? patrolTime * (x + patrolMax) / width : 0);
}

// The patrol callbacks hold a bare this, so their tweens must not outlive the component.
void CollectibleObject::OnDestroy() { engine::Tweens::KillTarget(Owner()); }

float CollectibleObject::LegTime(float time) const {
    // Only exactly -1 asks for the full sweep; other negative times become 0.
    if (time == -1) return patrolTime;
    // An obstacle placed beyond its end has no distance left toward it.
    return time < 0 ? 0 : time;
}

void CollectibleObject::PatrolRight(float time) {
    // The figure turns only when the direction changes, so the first leg keeps the scene's
    // rotation. PatrolLeft adds the half turn that is subtracted here, so the angles do not build
    // up over many legs.
    if (!isLookingRight) {
        Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() - TurnAround);
        isLookingRight = true;
    }
    engine::Tweens::LocalMoveX(Owner(), patrolMax, LegTime(time))
        .Ease(engine::EaseKind::Linear)
        .OnComplete([this] { PatrolLeft(-1); });
}

void CollectibleObject::PatrolLeft(float time) {
    if (isLookingRight) {
        Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() + TurnAround);
        isLookingRight = false;
    }
    engine::Tweens::LocalMoveX(Owner(), -patrolMax, LegTime(time))
        .Ease(engine::EaseKind::Linear)
        .OnComplete([this] { PatrolRight(-1); });
}

void CollectibleObject::TryConsume() {
    if (isConsumed_) return;
    isConsumed_ = true;
    if (!isDynamic) {
        Destruct();
        return;
    }
    OnObstacleHit.Raise(charityPoint);
    // Stops the patrol, which would otherwise keep sliding and turning the figure in flight. It
    // has to come before the flight tween, which has the same target and would be killed too.
    engine::Tweens::KillTarget(Owner());
    // The callback checks a reference because the object may already be gone when the flight ends.
    engine::Ref<engine::Object> self(Owner());
    engine::Tweens::LocalMoveY(Owner(), FlyHeight, flyTime)
        .Ease(engine::EaseKind::Linear)
        .OnComplete([self] {
            if (engine::Object* object = self.Get()) object->Destroy();
        });
    CloseShadowsAndMaterials();
}

void CollectibleObject::CloseShadowsAndMaterials() {
    const engine::Color clearWhite{1, 1, 1, 0};
    engine::Renderer* parts[] = {meshRenderer.Get(), weaponRenderer.Get(), accessoryRenderer.Get(), beltRenderer.Get()};
    for (engine::Renderer* part : parts) {
        // Parts left unset, such as the optional belt, are skipped.
        if (part == nullptr) continue;
        for (engine::Material* material : part->Materials()) {
            if (material == nullptr) continue;
            engine::Tweens::ToColor(static_cast<engine::ColorTarget&>(*material), clearWhite, vanishTime).Owner(*this);
        }
        part->SetShadowCasting(engine::ShadowCasting::Off);
        part->SetReceiveShadows(false);
    }
}

void CollectibleObject::Destruct() {
    isDestroyed_ = true;
    Owner().Destroy();
}

// The flags are tested in a fixed order and the first one set decides, so an item goes to one
// feature at most. A missing controller is only logged and the result is still true, so the pickup
// is consumed anyway.
bool CollectibleObject::HandToFeature() {
    if (isClawMachineTicket) {
        if (auto* claw = ClawMachineController::Instance()) claw->OnCollectTicket(this);
        else NoController(*this, "ClawMachineController");
    } else if (isMatch3Move) {
        if (auto* match3 = Match3Controller::Instance()) match3->OnCollectMove(this);
        else NoController(*this, "Match3Controller");
    } else if (isChestroomKey) {
        if (auto* chestroom = ChestroomController::Instance()) chestroom->CollectKey(true, 1);
        else NoController(*this, "ChestroomController");
    } else if (isStickersPack) {
        if (auto* stickers = StickerCollectionsController::Instance()) stickers->CollectStickersPack(Owner().Position());
        else NoController(*this, "StickerCollectionsController");
    } else {
        return false;
    }
    return true;
}

void CollectibleObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerTag)) return;
    // A consumed pickup is on its way out; a second contact must not hand it over again.
    if (isConsumed_ || isDestroyed_) return;
    // The hand-over is evaluated first, so a flagged moving obstacle reaches its feature as well
    // as flying off.
    if (HandToFeature() || isDynamic) {
        TryConsume();
        return;
    }
    if (isGate) {
        OnObjectCollected.Raise(charityPoint, true);
        // The mates are destroyed directly and raise no event of their own, so a row of gates
        // counts once. Empty references are skipped.
        for (const auto& mate : gateMate) {
            if (engine::Object* object = mate.Get()) object->Destroy();
        }
    } else {
        OnObjectCollected.Raise(charityPoint, false);
    }
    // Destroying the parent takes the whole luck gate with it. One without a parent falls through
    // to the cases below and at least removes itself.
    if (collectableType == CollectableType::LuckGate && Owner().Parent() != nullptr) {
        Owner().Parent()->Destroy();
    } else if (isMathGate && mathParent != nullptr) {
        mathParent->Destroy();
    } else {
        Destruct();
    }
}
