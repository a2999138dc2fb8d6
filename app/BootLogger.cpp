/*
 * Logs the component's lifecycle and each whole second of game time, and registers the type
 * together with its `greeting` field.
 */
#include "app/BootLogger.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

namespace App {

void BootLogger::OnCreate() { engine::Log::Info("{0}: created on '{1}'", greeting, Owner().Name()); }

void BootLogger::OnFirstFrame() { engine::Log::Info("{0}: first frame", greeting); }

void BootLogger::Update() {
    // A loop, so that a long frame skips no second: a jump from 1.5 to 4.2 logs 2, 3 and 4.
    while (engine::Time::GameTimeAsDouble() >= secondsLogged_ + 1) {
        ++secondsLogged_;
        engine::Log::Info("{0}: {1} s of game time", greeting, secondsLogged_);
    }
}

void BootLogger::OnApplicationQuit() { engine::Log::Info("{0}: quitting", greeting); }

} // namespace App

ENGINE_TYPE(App::BootLogger, "App.BootLogger", engine::Component, FIELD(greeting));
