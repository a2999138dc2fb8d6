#pragma once

namespace engine {
class Graphic;
}

namespace Orvane::Kit {

class Images {
public:
    // Replaces the alpha of a UI image's (or any graphic's) colour, keeping red, green and blue.
    static void SetAlpha(engine::Graphic& image, float a);
};

} // namespace Orvane::Kit
