/*
 * Copies an object tree, sets the copy's root transform and hands it to the World. The transform
 * has to be set while the copy is still detached, because placing it runs OnCreate and OnEnable,
 * which should already see the final position.
 */
#include "engine/content/Spawn.h"

#include "engine/content/Documents.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Local values that put `root` at a world placement under `parent`.
void PlaceAt(Object& root, Object* parent, Vector3 position, Quaternion rotation) {
    if (parent != nullptr) {
        root.SetLocalPosition(parent->InverseTransformPoint(position));
        // Undoes the parent's turn first: under a parent turned 90 degrees about y, a world turn
        // of 120 becomes a local 30.
        root.SetLocalRotation(Quaternion::Inverse(parent->Rotation()) * rotation);
    } else {
        root.SetLocalPosition(position);
        root.SetLocalRotation(rotation);
    }
}

} // namespace

Object& Spawn(Object& original, Object* parent) {
    std::unique_ptr<Object> copy = detail::CopyTree(original);
    // Under a parent the copied local values stand; a root has no parent to add to them, so it
    // takes the original's world values.
    if (parent == nullptr) {
        copy->SetLocalPosition(original.Position());
        copy->SetLocalRotation(original.Rotation());
        copy->SetLocalScale(original.LossyScale());
    }
    return detail::World::Get().Place(std::move(copy), parent, nullptr);
}

Object& Spawn(Object& original, Vector3 position, Quaternion rotation, Object* parent) {
    std::unique_ptr<Object> copy = detail::CopyTree(original);
    PlaceAt(*copy, parent, position, rotation);
    return detail::World::Get().Place(std::move(copy), parent, nullptr);
}

Object& SpawnKeepingWorld(Object& original, Object* parent) {
    std::unique_ptr<Object> copy = detail::CopyTree(original);
    PlaceAt(*copy, parent, original.Position(), original.Rotation());
    const Vector3 scale = original.LossyScale();
    if (parent != nullptr) {
        const Vector3 parentScale = parent->LossyScale();
        // Divides out the parent's scale: 6 under a parent of 2 becomes 3. An axis the parent
        // flattens to 0 gets 0, avoiding a division by zero.
        copy->SetLocalScale(Vector3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? scale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? scale.z / parentScale.z : 0));
    } else {
        copy->SetLocalScale(scale);
    }
    return detail::World::Get().Place(std::move(copy), parent, nullptr);
}

} // namespace engine
