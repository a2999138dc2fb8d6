#pragma once

// The shipped player template spawned into the character rig: its selected character with the
// seven tier models, the goodness meter, the point text and the bar over the character.

#include "CharacterRig.h"

#include "engine/render/ParticleSystem.h"
#include "game/player/CharityUIController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGenerator.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerReferencer.h"

namespace CharacterTests {

struct TiersRig : CharacterRig {
    TiersRig() {
        root = &SpawnResource("Player/Player");
        player = root->GetComponent<PlayerController>();
        meter = root->GetComponent<GoodnessController>();
        generator = root->GetComponentInChildren<PlayerGenerator>();
        bar = root->GetComponentInChildren<CharityUIController>();
        angelParticles = root->FindChild("AngelParticle")->GetComponent<engine::ParticleSystem>();
        demonParticles = root->FindChild("DemonParticle")->GetComponent<engine::ParticleSystem>();
        levels->playerController = player;
        Step();
    }

    PlayerOutfitController& Outfit() const { return *generator->Character()->playerOutfitController; }

    void StopParticles() {
        for (engine::ParticleSystem* particles : {angelParticles, demonParticles}) {
            particles->Stop();
            particles->Clear();
        }
    }

    // Steps frames for at least `seconds`.
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step();
    }

    engine::Object* root = nullptr;
    PlayerController* player = nullptr;
    GoodnessController* meter = nullptr;
    PlayerGenerator* generator = nullptr;
    CharityUIController* bar = nullptr;
    engine::ParticleSystem* angelParticles = nullptr;
    engine::ParticleSystem* demonParticles = nullptr;
};

} // namespace CharacterTests
