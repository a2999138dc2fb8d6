/*
 * Clears an object's children and overwrites single coordinates of its position. The setters share
 * one pattern: read the whole vector, change one component, write the vector back.
 */
#include "foundation/kit/Transforms.h"

#include "engine/core/Object.h"

namespace Orvane::Kit {

void Transforms::DestroyChildren(engine::Object& t) {
    // Counting upwards works only because Destroy is deferred: the count and the indices hold
    // still during the loop. With immediate removal, it would skip every second child.
    for (size_t i = 0; i < t.ChildCount(); ++i) t.Child(i).Destroy();
}

void Transforms::DestroyChildrenImmediate(engine::Object& t) {
    // One pass over the children there were; a child made by a destroy callback stays.
    for (size_t i = t.ChildCount(); i-- > 0;) {
        // A destroy callback may remove siblings too, so the index is checked again: if i is 3 and
        // only 2 children remain, nothing happens until i reaches 1.
        if (i < t.ChildCount()) t.Child(i).DestroyImmediate();
    }
}

void Transforms::SetX(engine::Object& t, float value) {
    // This is a local copy, so the object moves only at SetPosition.
    engine::Vector3 position = t.Position();
    position.x = value;
    t.SetPosition(position);
}

void Transforms::SetY(engine::Object& t, float value) {
    engine::Vector3 position = t.Position();
    position.y = value;
    t.SetPosition(position);
}

void Transforms::SetZ(engine::Object& t, float value) {
    engine::Vector3 position = t.Position();
    position.z = value;
    t.SetPosition(position);
}

void Transforms::SetLocalX(engine::Object& t, float value) {
    engine::Vector3 position = t.LocalPosition();
    position.x = value;
    t.SetLocalPosition(position);
}

void Transforms::SetLocalY(engine::Object& t, float value) {
    engine::Vector3 position = t.LocalPosition();
    position.y = value;
    t.SetLocalPosition(position);
}

void Transforms::SetLocalZ(engine::Object& t, float value) {
    engine::Vector3 position = t.LocalPosition();
    position.z = value;
    t.SetLocalPosition(position);
}

} // namespace Orvane::Kit
