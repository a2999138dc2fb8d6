/*
 * Switches on one of two scene areas when the player's collider enters the trigger. The side comes
 * from the goal on the goodness meter, reached through the player's PlayerCollect. A missing meter
 * or area is logged and nothing is shown.
 */
#include "game/level/FeverTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerCollect.h"

ENGINE_TYPE(FeverTrigger, "FeverTrigger", engine::Component, FIELD(angelArea), FIELD(demonArea));

void FeverTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    const PlayerCollect* contact = other.Owner().GetComponent<PlayerCollect>();
    // A player without PlayerCollect and one whose meter is unset both give null, so the single
    // check below covers them.
    const GoodnessController* meter = contact != nullptr ? contact->goodnessController.Get() : nullptr;
    if (meter == nullptr) {
        engine::Log::Error("{}: {} has no goodness meter to read the goal from", Describe(),
                           other.Owner().Name());
        return;
    }
    // Nothing hides them again: the stage goes with the level.
    engine::Object* area = (meter->isGoalAngel ? angelArea : demonArea).Get();
    if (area == nullptr) {
        engine::Log::Error("{} has no {} fever area", Describe(), meter->isGoalAngel ? "angel" : "demon");
        return;
    }
    area->SetActive(true);
}
