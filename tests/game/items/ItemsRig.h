/*
 * Sets up the scene the item tests share: optional live features on one object, and a player that
 * stays put until a test moves it. Tests reach the parts through the public pointers and advance
 * time with StepFor or the inherited engine.
 */
#pragma once

// The character rig (game manager, audio, store, scripted services) with the live features'
// stand-ins, and a player collider to touch items with. Frames have explicit lengths.

#include "../player/CharacterRig.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/ClawMachineController.h"
#include "game/liveops/Match3Controller.h"
#include "game/liveops/StickerCollectionsController.h"

namespace ItemsTests {

using Orvane::Optimisation::Chestroom::ChestroomController;
using Orvane::Optimisation::Claw_Machine::Scripts::ClawMachineController;
using Orvane::Optimisation::Match3::Scripts::Match3Controller;

class ItemsRig : public CharacterTests::CharacterRig {
public:
    // Passing false leaves the four feature pointers null.
    explicit ItemsRig(bool withFeatures = true) {
        if (withFeatures) {
            engine::Object& liveOps = engine::Object::Create("LiveOps");
            claw = &liveOps.AddComponent<ClawMachineController>();
            match3 = &liveOps.AddComponent<Match3Controller>();
            chestroom = &liveOps.AddComponent<ChestroomController>();
            stickers = &liveOps.AddComponent<StickerCollectionsController>();
        }
        player = &engine::Object::Create("Character");
        player->SetTag("Player");
        auto& body = player->AddComponent<engine::RigidBody>();
        // Kinematic and without gravity, the body keeps its place however many frames run.
        body.isKinematic = true;
        body.useGravity = false;
        playerCollider = &player->AddComponent<engine::BoxCollider>();
        playerCollider->SetTrigger(true);
        // Starts 50 units back, away from items placed near the origin, so contacts happen when a
        // test asks for them.
        player->SetPosition({0, 0, -50});
    }

    void StepFor(double seconds, double frame) {
        // Rounds to the nearest frame count, because a quotient such as 1.18 / 0.02 may land just
        // under 59 and a bare cast would drop a frame.
        const int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(frame);
    }

    ClawMachineController* claw = nullptr;
    Match3Controller* match3 = nullptr;
    ChestroomController* chestroom = nullptr;
    StickerCollectionsController* stickers = nullptr;
    engine::Object* player = nullptr;
    engine::Collider* playerCollider = nullptr;
};

} // namespace ItemsTests
