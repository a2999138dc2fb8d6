/*
 * Rebuilds the spline list from the object's children, dropping whatever it held.
 */
#include "game/level/BonusLevelController.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"

ENGINE_TYPE(BonusLevelController, "BonusLevelController", engine::Component, FIELD(splineComputers));

void BonusLevelController::UpdateChildSplines() {
    splineComputers.clear();
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        // Inactive splines count too, and one child can give several, so the list may be longer
        // than the child count.
        for (engine::Spline* spline : Owner().Child(i).GetComponentsInChildren<engine::Spline>(engine::Include::Inactive))
            splineComputers.emplace_back(spline);
    }
}
