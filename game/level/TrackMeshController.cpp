/*
 * Switches the referenced mesh generator off whenever this component is enabled; with no generator
 * set, it does nothing.
 */
#include "game/level/TrackMeshController.h"

#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineMeshGenerator.h"

ENGINE_TYPE(TrackMeshController, "TrackMeshController", engine::Component, FIELD(meshGenerator), FIELD(meshCollider));

void TrackMeshController::OnEnable() {
    if (engine::SplineMeshGenerator* generator = meshGenerator.Get()) generator->SetEnabled(false);
}
