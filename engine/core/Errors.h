#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The engine's exceptions. Each one ends the callback it escapes from, never the game:
// the frame loop catches it, logs it and goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call through a handle whose target has been destroyed.
class ReferenceError : public Error {
public:
    using Error::Error;
};

// Content that cannot be read or built: the message names file, object, component and field.
class ContentError : public Error {
public:
    using Error::Error;
};

// A value outside what a call accepts.
class ArgumentError : public Error {
public:
    using Error::Error;
};

// A call at the wrong moment: no live engine, a second engine, stepping a stopped engine.
class StateError : public Error {
public:
    using Error::Error;
};

} // namespace engine
