#pragma once

#include "engine/core/Component.h"
#include "game/camera/CameraType.h"

// A trigger on the track that switches the rig to its view when anything enters it (the
// junction camera before a fork).
class CameraActivator : public engine::Component {
public:
    CameraType cameraType = CameraType::Tracker2;

    void OnTriggerEnter(engine::Collider& other) override;
    void ActivateCamera();
};
