#pragma once

#include <string>
#include <string_view>

namespace engine {

// A sound as the headless engine knows it: a name and a length, no samples. Loaded from a
// descriptor among the resources, {"name": "Coin", "length": 0.42} ("name" optional: the
// file's path by default), or made by code. Assets live as long as the engine.
class AudioClip {
public:
    // A clip made by code; the length must be finite and > 0 (ArgumentError).
    AudioClip(std::string name, float lengthSeconds);

    const std::string& Name() const { return name_; }
    // Seconds at pitch 1; always > 0, so a looping source can wrap its position.
    float Length() const { return length_; }

private:
    std::string name_;
    float length_;
};

} // namespace engine
