/*
 * Turns an object away from the main camera, which is looked up once at creation and then read
 * each frame.
 */
#include "foundation/utilities/AutoLookCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Camera.h"

namespace Pellarin::Utilities {

void AutoLookCamera::OnCreate() {
    engine::Camera* main = engine::Camera::Main();
    if (main == nullptr) {
        engine::Log::Error("AutoLookCamera on '{}': there is no main camera to look away from", Owner().Path());
        return;
    }
    camera_ = engine::Ref<engine::Object>(&main->Owner());
}

void AutoLookCamera::Update() {
    const engine::Object* camera = camera_.Get();
    // Also covers creation without a main camera, when the reference was never set.
    if (camera == nullptr) return;
    // A camera at (0, 10, -10) makes the object look at (0, -10, 10).
    Owner().LookAt(-camera->Position(), engine::Vector3::Up());
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::AutoLookCamera, "Pellarin.Utilities.AutoLookCamera", engine::Component);
