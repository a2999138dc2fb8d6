#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace Pellarin::Utilities {

// An event whose listeners receive one 3D vector (a world position, usually). Content binds
// listeners to it like any engine event: a field of this type reads
//     [{"target": {"ref": "objectId"}, "method": "MethodTakingAVector3"}]
// An alias rather than a class of its own, so that the engine reads, copies and writes it as
// the event it is.
using VectorEvent = engine::Event<engine::Vector3>;

} // namespace Pellarin::Utilities
