/*
 * Eases the owning object toward a followed target and turns it from two held keys, scaling both
 * by the step time.
 */
#include "foundation/utilities/TopDpwnCamera.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Pellarin::Utilities {

void TopDpwnCamera::OnFirstFrame() { start_angle = Owner().Position(); }

void TopDpwnCamera::PhysicsStep() {
    engine::Object& self = Owner();
    const float step = engine::Time::DeltaTime();
    // Lerp starts again from the current position, so each step closes a fraction of the gap that
    // remains: smooth 0.5 with a 0.02 s step covers 1% of it.
    if (const engine::Object* target = cam_target.Get())
        self.SetPosition(engine::Vector3::Lerp(self.Position(), target->Position(), smooth * step));
    if (engine::Input::GetKey(engine::KeyCode::Q)) self.Rotate(engine::Vector3::Up(), rotSpeed * step);
    if (engine::Input::GetKey(engine::KeyCode::E)) self.Rotate(engine::Vector3::Up(), -rotSpeed * step);
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::TopDpwnCamera, "Pellarin.Utilities.TopDpwnCamera", engine::Component, FIELD(cam_target),
            FIELD(smooth), FIELD(cam_offset), FIELD(rotSpeed));
