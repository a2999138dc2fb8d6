#include "game/level/WallTriggerEventSender.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/services/OrvanePlume.h"
#include "game/audio/AudioManager.h"

ENGINE_TYPE(WallTriggerEventSender, "WallTriggerEventSender", engine::Component, FIELD(isGood));

void WallTriggerEventSender::ForceTrigger(bool isGood) {
    Triggered.Raise(isGood);
    selected = true;
}

void WallTriggerEventSender::OnFirstFrame() {
    selected = false;
    TargetSelected.Raise();
}

void WallTriggerEventSender::OnTriggerEnter(engine::Collider& /*other*/) {
    if (!selected) {
        // Set after the raise, as listeners of the first wall see the choice still open.
        Triggered.Raise(isGood);
        selected = true;
    }
    engine::OrvanePlume::TrackCustomEvent(isGood ? "AngelSelected" : "DevilSelected");
    AudioManager::Play(isGood ? AudioType::StartGateAngel : AudioType::StartGateDevil);
    // The gate goes, so the other wall cannot be touched afterwards.
    if (engine::Object* gate = Owner().Parent()) gate->Destroy();
}
