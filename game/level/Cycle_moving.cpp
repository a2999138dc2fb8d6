/*
 * Bounces the object between its start height and range above it; n holds the direction and flips
 * when a limit is passed.
 */
#include "game/level/Cycle_moving.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

ENGINE_TYPE(Cycle_moving, "Cycle_moving", engine::Component, FIELD(movSpeed), FIELD(range), FIELD(Phase), FIELD(n));

void Cycle_moving::OnFirstFrame() {
    if (Phase > 100) Phase = 100;
    if (Phase < 1) Phase = 1;
    startPosition_ = Owner().Position();
    // With range 2 and Phase 25 the object starts 0.5 above its placed height.
    startPhase_ = range * Phase / 100;
    Owner().SetPosition(startPosition_ + engine::Vector3::Up() * startPhase_);
}

void Cycle_moving::Update() {
    engine::Object& self = Owner();
    const float top = startPosition_.y + range;
    if (self.Position().y > top) {
        // Put back on the limit before moving on, so the next frame does not flip n again.
        self.SetPosition({startPosition_.x, top, startPosition_.z});
        n = -n;
    }
    if (self.Position().y < startPosition_.y) {
        self.SetPosition(startPosition_);
        n = -n;
    }
    self.Translate(engine::Vector3::Up() * (movSpeed * engine::Time::DeltaTime() * static_cast<float>(n)));
}
