/*
 * Turns its object a little each frame, scaled by frame time so speed ignores frame rate.
 */
#include "game/level/Rotate.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

ENGINE_TYPE(Rotate, "Rotate", engine::Component, FIELD(rotSpeed));

void Rotate::Update() { Owner().Rotate(engine::Vector3::Up(), rotSpeed * engine::Time::DeltaTime()); }
