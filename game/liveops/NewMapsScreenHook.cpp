/*
 * Registers the abstract screen hook so scenes can reference it by type.
 */
#include "game/liveops/NewMapsScreenHook.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(NewMapsScreenHook, "Liveops.NewMapsScreenHook", engine::Component);
