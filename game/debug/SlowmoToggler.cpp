/*
 * Sets the engine-wide time scale to 0.25 or 1, whatever it was before.
 */
#include "game/debug/SlowmoToggler.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"

ENGINE_TYPE(SlowmoToggler, "SlowmoToggler", engine::Component, METHOD(Slowmo));

void SlowmoToggler::Slowmo(bool slowmo) { engine::Time::SetScale(slowmo ? SlowScale : 1.0f); }
