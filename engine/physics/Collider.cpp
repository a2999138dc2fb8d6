/*
 * Checks collider fields after loading and turns collider components into ColliderShape values,
 * the plain description the physics world compares and builds its Bullet shapes from. Shape()
 * copies the current fields without checking them, so values that code writes after loading reach
 * the world as they are. For a mesh, ReadField first resolves the path to a resource, and
 * OnAfterLoad then insists that one was given.
 */
#include "engine/physics/Collider.h"

#include "engine/content/Resources.h"

#include "engine/core/Errors.h"
#include "engine/core/Mesh.h"
#include "engine/core/Registration.h"
#include "engine/physics/FieldChecks.h"

#include <fmt/format.h>

namespace engine {


void BoxCollider::OnAfterLoad() {
    detail::RequireFiniteNotNegative(*this, "size.x", size.x);
    detail::RequireFiniteNotNegative(*this, "size.y", size.y);
    detail::RequireFiniteNotNegative(*this, "size.z", size.z);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

void SphereCollider::OnAfterLoad() { detail::RequireFiniteNotNegative(*this, "radius", radius); }

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

void CapsuleCollider::OnAfterLoad() {
    detail::RequireFiniteNotNegative(*this, "radius", radius);
    detail::RequireFiniteNotNegative(*this, "height", height);
    if (direction < 0 || direction > 2)
        throw ContentError(fmt::format("{}: field 'direction' is 0 (x), 1 (y) or 2 (z), not {}", Describe(), direction));
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = direction;
    return shape;
}

// A mesh resource lives as long as the engine, so the handle holds it without owning it.
void MeshHandle::ReadField(JsonNode json, MeshHandle& value, ReadContext& context) {
    // Cleared first, so a null in the content removes a mesh the handle held before.
    value.mesh = nullptr;
    if (json.IsNull()) return;
    if (json.Kind() != JsonKind::String) context.Fail("expected a mesh resource path or null");
    Mesh* loaded = nullptr;
    try {
        loaded = Resources::Load<Mesh>(json.Text());
    } catch (const Error& error) {
        context.Fail(error.what());
    }
    if (loaded == nullptr) context.Fail(fmt::format("missing mesh \"{}\"", json.Text()));
    // The aliasing constructor with an empty owner gives a pointer that tests as set but has no
    // reference count, so dropping the last copy frees nothing.
    value.mesh = std::shared_ptr<Mesh>(std::shared_ptr<Mesh>(), loaded);
}

void MeshCollider::OnAfterLoad() {
    if (!mesh.mesh) throw ContentError(fmt::format("{}: field 'mesh': a mesh collider needs a mesh", Describe()));
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = center;
    // A plain pointer: the collider's handle has to keep the mesh while the shape is in use.
    shape.mesh = mesh.mesh.get();
    // The version makes a mesh edited in place compare as a different shape, although its address
    // is the same.
    shape.meshVersion = mesh.mesh ? mesh.mesh->version : 0;
    return shape;
}

} // namespace engine

ENGINE_TYPE(engine::Collider, "Engine.Collider", engine::Component, FIELD(isTrigger), FIELD(center));
ENGINE_TYPE(engine::BoxCollider, "Engine.BoxCollider", engine::Collider, FIELD(size));
ENGINE_TYPE(engine::SphereCollider, "Engine.SphereCollider", engine::Collider, FIELD(radius));
ENGINE_TYPE(engine::CapsuleCollider, "Engine.CapsuleCollider", engine::Collider, FIELD(radius), FIELD(height),
            FIELD(direction));
ENGINE_TYPE(engine::MeshCollider, "Engine.MeshCollider", engine::Collider, FIELD(mesh));
