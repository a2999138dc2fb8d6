#pragma once

#include "engine/core/Errors.h"

namespace Pellarin::Utilities {

// A save text that cannot be read into its class, or a value that cannot be written as one (a
// null inside a list). The save manager contains it to the one class it concerns.
class SaveFormatError : public engine::Error {
public:
    using engine::Error::Error;
};

} // namespace Pellarin::Utilities
