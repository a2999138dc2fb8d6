/*
 * Clears isActive on the paired branch marker and leaves its own flag alone; without a pair it
 * does nothing.
 */
#include "game/level/JunctionController.h"

#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"

ENGINE_TYPE(JunctionController, "JunctionController", engine::Component, FIELD(splineComputer), FIELD(roadWidth),
            FIELD(isActive), FIELD(other));

void JunctionController::DeactivateOther() {
    if (JunctionController* pair = other.Get()) pair->isActive = false;
}
