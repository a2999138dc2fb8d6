/*
 * Turns the owner by `eulerAngles * speed` scaled by the frame's delta time, so the turning rate
 * is independent of frame rate.
 */
#include "foundation/utilities/Rotate.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

namespace Orvane::GameOps {

void Rotate::Update() { Owner().Rotate(eulerAngles * speed * engine::Time::DeltaTime()); }

} // namespace Orvane::GameOps

ENGINE_TYPE(Orvane::GameOps::Rotate, "Orvane.GameOps.Rotate", engine::Component, FIELD(speed), FIELD(eulerAngles));
