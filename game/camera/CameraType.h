#pragma once

#include <cstdint>

// The view a track trigger switches to.
enum class CameraType : int32_t { Tracker2 = 0 };
