#pragma once

#include <string>

namespace engine {

// An image as the engine knows it: a name and a size in pixels, no pixel data. Texture assets
// are JSON descriptors among the resources ({"width": 256, "height": 128}, "name" optional),
// loaded with Resources::Load<Texture>(path) or named by Asset<Texture> fields.
class Texture {
public:
    Texture() = default;
    // ArgumentError for a negative size.
    Texture(std::string name, int width, int height);
    virtual ~Texture() = default;

    // A texture made at run time, kept by the engine for its whole life (like assets), so
    // holders never dangle. StateError without a live engine.
    static Texture* New(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Width() const { return width_; }
    int Height() const { return height_; }

protected:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
