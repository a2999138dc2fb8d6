/*
 * Spins an object at a rate independent of the frame rate: with the defaults, a 0.02 s frame turns
 * it 0.2 degrees.
 */
#include "foundation/utilities/AutoRotate.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

namespace Pellarin::Utilities {

void AutoRotate::Update() { Owner().Rotate(direction * engine::Time::DeltaTime() * speed); }

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::AutoRotate, "Pellarin.Utilities.AutoRotate", engine::Component, FIELD(speed),
            FIELD(direction));
