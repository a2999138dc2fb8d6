/*
 * Listens to the static diverge event from the first frame on and tweens its owner's local x when
 * it fires, for example from 1 to 3 with moveDistance 2.
 */
#include "game/level/ItemDiverger.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "game/level/ItemDivergeTriggerSender.h"

ENGINE_TYPE(CPI::ItemDiverger, "CPI.ItemDiverger", engine::Component, FIELD(moveDistance), FIELD(moveTime));

namespace CPI {

void ItemDiverger::OnFirstFrame() {
    ItemDivergeTriggerSender::Triggered.Add(this, &ItemDiverger::MoveItem);
    subscribed_ = true;
}

void ItemDiverger::OnDestroy() {
    // An object destroyed before its first frame never subscribed, so it has nothing to remove.
    if (subscribed_) ItemDivergeTriggerSender::Triggered.Remove(this, &ItemDiverger::MoveItem);
}

void ItemDiverger::MoveItem() {
    engine::Object& group = Owner();
    engine::Tweens::LocalMoveX(group, group.LocalPosition().x + moveDistance, moveTime)
        .Ease(engine::EaseKind::Linear)
        .Owner(*this);
}

} // namespace CPI
