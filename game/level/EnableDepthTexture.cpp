/*
 * Asks the camera on the same object for a depth texture at the first frame, and logs a warning if
 * the object has no camera.
 */
#include "game/level/EnableDepthTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(EnableDepthTexture, "EnableDepthTexture", engine::Component);

void EnableDepthTexture::OnFirstFrame() {
    if (engine::Camera* camera = Owner().GetComponent<engine::Camera>())
        camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
    else
        engine::Log::Warning("{}: no camera on its object to give a depth texture", Describe());
}
