#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// One wall of a start gate (the angel wall or the devil wall). The first wall the character
// runs through chooses the level's side for everybody, once per level.
class WallTriggerEventSender : public engine::Component {
public:
    // True on the angel wall.
    bool isGood = false;

    // Whether this level's side has been chosen; re-armed by the walls of each level, so a
    // level without walls keeps the previous level's value.
    static inline bool selected = false;
    // The side choice; true for the angel side.
    static inline engine::Event<bool> Triggered;
    // A wall came into play (each wall raises it at its first frame).
    static inline engine::Event<> TargetSelected;

    // Chooses a side without a wall: no analytics, no sound, nothing destroyed. The caller
    // checks `selected` first.
    static void ForceTrigger(bool isGood);

    void OnFirstFrame() override;
    // Any collider counts: the physics layers decide what can reach a wall.
    void OnTriggerEnter(engine::Collider& other) override;
};
