#pragma once

#include "engine/core/Object.h"

namespace engine {

// Copies of live objects and of templates (spawn `stage->Root()`). The copy holds the whole
// hierarchy with names, flags, tags, layers, transforms and the serialized field values as they
// are now; references into the copied tree point at the copies, references outside it are
// kept. The originals get OnBeforeStore, the copies OnAfterLoad, then the copy is placed and
// its active objects run OnCreate and OnEnable inside the call. A copy of an inactive
// original is inactive, its creation waiting for activation.

// Under `parent` (nullptr: a root of the active scene) with the original's local values; as a
// root, at the original's world placement.
Object& Spawn(Object& original, Object* parent = nullptr);
// At a world position and rotation, under `parent`.
Object& Spawn(Object& original, Vector3 position, Quaternion rotation, Object* parent = nullptr);
// Under `parent`, keeping the original's world placement.
Object& SpawnKeepingWorld(Object& original, Object* parent);

} // namespace engine
