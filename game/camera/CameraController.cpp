#include "game/camera/CameraController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(CameraController, "CameraController", engine::Component, FIELD(gameCamera));
