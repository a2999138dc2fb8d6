/*
 * Backs the non-template helpers that act on scene objects. The two bounds methods share one
 * traversal and differ only in the component type and the call that yields its box. The setters
 * from SetPositionX onward share one read, replace and write step that takes the getter, setter
 * and axis as arguments. Nothing is cached between calls, so each result reflects the scene at
 * that moment.
 */
#include "foundation/utilities/Extensions.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace Pellarin::Utilities {

namespace {

// T picks the component type to collect, and getBounds turns one such component into its box, so
// both public methods keep the same filtering rules.
template <typename T, typename GetBounds>
engine::Bounds Cumulative(const engine::Object& root, GetBounds getBounds) {
    engine::Bounds total;
    bool any = false;
    for (const T* each : root.GetComponentsInChildren<T>(engine::Include::ActiveOnly)) {
        // The search filters by active objects; this check also drops a component that is switched
        // off on an active object.
        if (!each->IsActiveAndEnabled()) continue;
        const engine::Bounds bounds = getBounds(*each);
        if (any) {
            total.Encapsulate(bounds);
        } else {
            // The first box replaces the default one instead of growing it. Otherwise a lone box
            // centred at x = 10 would be stretched back to include the origin.
            total = bounds;
            any = true;
        }
    }
    return total;
}

} // namespace

engine::Bounds Extensions::CalculateCumulativeBoundsByRenderer(const engine::Object& gameObject) {
    return Cumulative<engine::Renderer>(gameObject, [](const engine::Renderer& r) { return r.WorldBounds(); });
}

engine::Bounds Extensions::CalculateCumulativeBoundsByCollider(const engine::Object& gameObject) {
    return Cumulative<engine::Collider>(gameObject, [](const engine::Collider& c) { return c.GetBounds(); });
}

void Extensions::SetParentAndResetTransform(engine::Object& transform, engine::Object* parent) {
    // The parent goes first because the local values that follow are relative to it.
    transform.SetParent(parent);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
}

// With children A, B and C, immediate removal would shift the list under the index: A goes, then
// C, and B is left over.
void Extensions::DestroyAllChildren(engine::Object& transform) {
    // Deferred destruction leaves the children in place, so a plain walk sees each once.
    for (size_t i = 0; i < transform.ChildCount(); ++i) transform.Child(i).Destroy();
}

namespace {

// Takes a matching getter and setter as member pointers, with axis 0 for x, 1 for y and any other
// value for z. The whole vector is read and written back, so position (1, 2, 3) with axis 1 and
// value 9 becomes (1, 9, 3).
template <typename Get, typename Set>
void ReplaceAxis(engine::Object& object, Get get, Set set, int axis, float value) {
    engine::Vector3 v = (object.*get)();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    (object.*set)(v);
}

} // namespace

void Extensions::SetPositionX(engine::Object& t, float x) { ReplaceAxis(t, &engine::Object::Position, &engine::Object::SetPosition, 0, x); }
void Extensions::SetPositionY(engine::Object& t, float y) { ReplaceAxis(t, &engine::Object::Position, &engine::Object::SetPosition, 1, y); }
void Extensions::SetPositionZ(engine::Object& t, float z) { ReplaceAxis(t, &engine::Object::Position, &engine::Object::SetPosition, 2, z); }
void Extensions::SetLocalPositionX(engine::Object& t, float x) { ReplaceAxis(t, &engine::Object::LocalPosition, &engine::Object::SetLocalPosition, 0, x); }
void Extensions::SetLocalPositionY(engine::Object& t, float y) { ReplaceAxis(t, &engine::Object::LocalPosition, &engine::Object::SetLocalPosition, 1, y); }
void Extensions::SetLocalPositionZ(engine::Object& t, float z) { ReplaceAxis(t, &engine::Object::LocalPosition, &engine::Object::SetLocalPosition, 2, z); }
// The other two angles are written back just as the getter reports them.
void Extensions::SetEulerAnglesX(engine::Object& t, float x) { ReplaceAxis(t, &engine::Object::EulerAngles, &engine::Object::SetEulerAngles, 0, x); }
void Extensions::SetEulerAnglesY(engine::Object& t, float y) { ReplaceAxis(t, &engine::Object::EulerAngles, &engine::Object::SetEulerAngles, 1, y); }
void Extensions::SetEulerAnglesZ(engine::Object& t, float z) { ReplaceAxis(t, &engine::Object::EulerAngles, &engine::Object::SetEulerAngles, 2, z); }
void Extensions::SetLocalEulerAnglesX(engine::Object& t, float x) { ReplaceAxis(t, &engine::Object::LocalEulerAngles, &engine::Object::SetLocalEulerAngles, 0, x); }
void Extensions::SetLocalEulerAnglesY(engine::Object& t, float y) { ReplaceAxis(t, &engine::Object::LocalEulerAngles, &engine::Object::SetLocalEulerAngles, 1, y); }
void Extensions::SetLocalEulerAnglesZ(engine::Object& t, float z) { ReplaceAxis(t, &engine::Object::LocalEulerAngles, &engine::Object::SetLocalEulerAngles, 2, z); }
void Extensions::SetLocalScaleX(engine::Object& t, float x) { ReplaceAxis(t, &engine::Object::LocalScale, &engine::Object::SetLocalScale, 0, x); }
void Extensions::SetLocalScaleY(engine::Object& t, float y) { ReplaceAxis(t, &engine::Object::LocalScale, &engine::Object::SetLocalScale, 1, y); }
void Extensions::SetLocalScaleZ(engine::Object& t, float z) { ReplaceAxis(t, &engine::Object::LocalScale, &engine::Object::SetLocalScale, 2, z); }

} // namespace Pellarin::Utilities
