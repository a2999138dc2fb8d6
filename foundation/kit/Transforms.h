#pragma once

namespace engine {
class Object;
}

namespace Orvane::Kit {

// Changes to an object's children and single coordinates of its placement.
class Transforms {
public:
    // Destroys every child at the end of the frame: until then they still count and read, so a
    // list can be cleared and rebuilt in one frame.
    static void DestroyChildren(engine::Object& t);
    // Destroys every child now, last child first.
    static void DestroyChildrenImmediate(engine::Object& t);

    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(engine::Object& t, float value);
    static void SetY(engine::Object& t, float value);
    static void SetZ(engine::Object& t, float value);
    // The same on the local position.
    static void SetLocalX(engine::Object& t, float value);
    static void SetLocalY(engine::Object& t, float value);
    static void SetLocalZ(engine::Object& t, float value);
};

} // namespace Orvane::Kit
