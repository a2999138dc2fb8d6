/*
 * Raises a static event at the first trigger entry; the latch is shared, so one sender's firing
 * silences the others.
 */
#include "game/level/ItemDivergeTriggerSender.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(CPI::ItemDivergeTriggerSender, "CPI.ItemDivergeTriggerSender", engine::Component);

namespace CPI {

void ItemDivergeTriggerSender::OnFirstFrame() { _selected = false; }

void ItemDivergeTriggerSender::OnTriggerEnter(engine::Collider& /*other*/) {
    if (_selected) return;
    // Set before the raise, so an entry caused by a handler cannot raise the event again.
    _selected = true;
    Triggered.Raise();
}

} // namespace CPI
