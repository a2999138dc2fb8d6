/*
 * Switches the camera rig when a collider enters the trigger, whichever collider it is.
 * ActivateCamera fetches the rig anew on each call and maps cameraType to one of its switches.
 */
#include "game/camera/CameraActivator.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/camera/CameraController.h"

ENGINE_TYPE(CameraActivator, "CameraActivator", engine::Component, FIELD(cameraType));

void CameraActivator::OnTriggerEnter(engine::Collider& /*other*/) { ActivateCamera(); }

void CameraActivator::ActivateCamera() {
    CameraController* cameras = CameraController::Rig();
    if (cameras == nullptr) {
        engine::Log::Error("{}: no camera controller reachable through the game manager", Describe());
        return;
    }
    switch (cameraType) {
    case CameraType::Tracker2:
        cameras->ActivateTracker2Camera();
        return;
    }
    // Reached only when cameraType matches no case, since a handled case returns.
    engine::Log::Error("{}: camera type {} has no view", Describe(), static_cast<int32_t>(cameraType));
}
