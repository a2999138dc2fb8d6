#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A texture cameras draw into. It is described at once (size and depth-buffer bits) and
// "created" separately, as a device would allocate it; nothing is allocated here.
class RenderTexture : public Texture {
public:
    // Sizes must be positive and depth one of 0, 16, 24 or 32 (ArgumentError).
    RenderTexture(int width, int height, int depth);
    // Made at run time and kept for the engine's life, like Texture::New.
    static RenderTexture* New(int width, int height, int depth);

    int Depth() const { return depth_; }
    bool IsCreated() const { return created_; }
    // Returns true once created (also when it already was).
    bool Create();
    void Release() { created_ = false; }

private:
    int depth_ = 0;
    bool created_ = false;
};

} // namespace engine
