/*
 * Simulates a deformable ball as a cloud of small rigid spheres, each pulled towards its place in
 * a rotated copy of a rest shape. Build validates the fields, drops earlier points and creates new
 * ones, filling rest_, points_ and bodies_ under one shared index. PhysicsStep then averages the
 * live points, fits a rotation and gives each free point a velocity change. PhysicsStep, Teleport
 * and the non-const accessors build the points on demand; Release takes them down before a rebuild
 * or when the mesh is destroyed.
 */
#include "engine/physics/SoftBodyMesh.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

bool PositiveFinite(float value) { return std::isfinite(value) && value > 0; }

// Points spread evenly over the unit sphere: a spiral of equal-area bands.
std::vector<Vector3> SpherePoints(int count) {
    constexpr float kGoldenAngle = 2.39996323f;
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The half-step offset keeps points off the poles: four points get y = 0.75, 0.25, -0.25
        // and -0.75, each in the middle of a band of equal height and so of equal area.
        const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
        const float angle = kGoldenAngle * static_cast<float>(i);
        points.push_back({std::cos(angle) * ring, y, std::sin(angle) * ring});
    }
    return points;
}

} // namespace

RigidBody& SoftBodyPoint::Body() const {
    RigidBody* body = Owner().GetComponent<RigidBody>();
    if (body == nullptr) throw StateError(fmt::format("{}: the body point has no rigid body", Describe()));
    return *body;
}

SoftBodyMesh::~SoftBodyMesh() = default;

void SoftBodyMesh::Validate() const {
    // Four is the fewest points that can enclose a volume; three centred points lie in one plane,
    // which would make the rotation fit singular.
    if (pointCount < 4) throw ArgumentError(fmt::format("{}: field 'pointCount' must be >= 4, not {}", Describe(), pointCount));
    if (!PositiveFinite(radius)) throw ArgumentError(fmt::format("{}: field 'radius' must be finite and > 0, not {}", Describe(), radius));
    if (!PositiveFinite(pointRadius))
        throw ArgumentError(fmt::format("{}: field 'pointRadius' must be finite and > 0, not {}", Describe(), pointRadius));
    if (!std::isfinite(totalMass) || !(totalMass >= 0))
        throw ArgumentError(fmt::format("{}: field 'totalMass' must be finite and >= 0, not {}", Describe(), totalMass));
    if (!std::isfinite(stiffness) || !(stiffness >= 0))
        throw ArgumentError(fmt::format("{}: field 'stiffness' must be finite and >= 0, not {}", Describe(), stiffness));
    if (!std::isfinite(damping) || !(damping >= 0))
        throw ArgumentError(fmt::format("{}: field 'damping' must be finite and >= 0, not {}", Describe(), damping));
    if (Layers::NameToLayer(layer) < 0) throw ArgumentError(fmt::format("{}: field 'layer': unknown layer '{}'", Describe(), layer));
}

void SoftBodyMesh::OnAfterLoad() {
    try {
        Validate();
    } catch (const ArgumentError& error) {
        // Bad values that come from loaded content surface as a content error, while a direct call
        // to Build lets the ArgumentError through.
        throw ContentError(error.what());
    }
}

void SoftBodyMesh::Release() {
    if (Object* old = parent_.Get()) {
        // Destroy is deferred, so the old points are switched off first; otherwise they could
        // still collide with new ones built in the same frame.
        old->SetActive(false);
        old->Destroy();
    }
    parent_ = nullptr;
    points_.clear();
    bodies_.clear();
}

void SoftBodyMesh::Build() {
    // Checked before Release, so that bad fields throw while the existing points are still intact.
    Validate();
    Release();
    const int layerIndex = Layers::NameToLayer(layer);
    const size_t count = static_cast<size_t>(pointCount);

    rest_ = SpherePoints(pointCount);
    Vector3 mean;
    for (const Vector3& point : rest_) mean += point;
    mean /= static_cast<float>(pointCount);
    for (Vector3& point : rest_) point = (point - mean) * radius; // centred exactly, so the pull moves no mass

    const Vector3 centre = Owner().Position();
    Object& parent = Object::Create(Owner().Name() + " Points", Owner().Parent());
    parent.SetPosition(centre);
    parent_ = &parent;
    for (size_t i = 0; i < count; ++i) {
        Object& object = Object::Create(fmt::format("Point {}", i), &parent);
        object.SetPosition(centre + rest_[i]);
        object.SetLayer(layerIndex);
        object.AddComponent<SphereCollider>().radius = pointRadius;
        RigidBody& body = object.AddComponent<RigidBody>();
        body.mass = totalMass / static_cast<float>(pointCount);
        body.constraints = RigidBodyConstraints::FreezeRotation;
        SoftBodyPoint& point = object.AddComponent<SoftBodyPoint>();
        point.mesh = this;
        point.index = static_cast<int>(i);
        points_.push_back(&point);
        bodies_.push_back(&body);
    }
    // A mesh built while disabled gets its points switched off at once; OnEnable switches them on
    // later.
    if (!IsActiveAndEnabled()) parent.SetActive(false);
}

void SoftBodyMesh::EnsureBuilt() {
    if (!IsBuilt()) Build();
}

Object& SoftBodyMesh::PointsParent() {
    EnsureBuilt();
    return *parent_;
}

const std::vector<Ref<SoftBodyPoint>>& SoftBodyMesh::Points() {
    EnsureBuilt();
    return points_;
}

// Averages the points that still exist, inactive ones included, whereas PhysicsStep counts only
// those with an active body. With none left it falls back to the owner's position, which also
// avoids dividing by zero.
Vector3 SoftBodyMesh::Centre() const {
    Vector3 sum;
    int live = 0;
    for (const Ref<SoftBodyPoint>& point : points_) {
        if (point == nullptr) continue;
        sum += point->Owner().Position();
        ++live;
    }
    return live == 0 ? Owner().Position() : sum / static_cast<float>(live);
}

// A destroyed point keeps its slot and shows its unturned rest place, so indices stay matched with
// RestVertices.
std::vector<Vector3> SoftBodyMesh::Vertices() const {
    const Vector3 centre = Centre();
    std::vector<Vector3> vertices;
    vertices.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i)
        vertices.push_back(points_[i] != nullptr ? points_[i]->Owner().Position() - centre : rest_[i]);
    return vertices;
}

void SoftBodyMesh::Teleport(Vector3 centre) {
    EnsureBuilt();
    const Vector3 delta = centre - Centre();
    // The parent is shifted by the difference instead of being put at the target, because the
    // points have moved away from it since they were built. A parent at x = 0 whose points average
    // x = 3 goes to x = 7 for a target of 10.
    parent_->SetPosition(parent_->Position() + delta);
    for (const Ref<RigidBody>& body : bodies_) {
        if (body == nullptr) continue;
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
    Owner().SetPosition(centre);
}

void SoftBodyMesh::OnEnable() {
    if (Object* parent = parent_.Get()) parent->SetActive(true);
}

void SoftBodyMesh::OnDisable() {
    if (Object* parent = parent_.Get()) parent->SetActive(false);
}

void SoftBodyMesh::OnDestroy() { Release(); }

namespace {

using Matrix3 = std::array<std::array<float, 3>, 3>;

// The rotation nearest to `a` (its polar factor), by Newton's iteration R = (R + R^-T) / 2;
// identity when `a` is (nearly) singular, as for points squashed flat.
Matrix3 NearestRotation(Matrix3 r) {
    for (int iteration = 0; iteration < 12; ++iteration) {
        Matrix3 cofactor;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Cyclic indices give the cofactors their signs without a separate sign factor.
                // Cofactor over determinant is the inverse transpose used below.
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                cofactor[i][j] = r[i1][j1] * r[i2][j2] - r[i1][j2] * r[i2][j1];
            }
        const float det = r[0][0] * cofactor[0][0] + r[0][1] * cofactor[0][1] + r[0][2] * cofactor[0][2];
        if (!(std::abs(det) > 1e-12f) || !std::isfinite(det)) return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        // Scale fades while rotation stays: twice the identity becomes 1.25, then 1.025, then
        // about 1.0003 times the identity.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[i][j] = 0.5f * (r[i][j] + cofactor[i][j] / det);
    }
    return r;
}

} // namespace

void SoftBodyMesh::PhysicsStep() {
    EnsureBuilt();
    const size_t count = points_.size();
    position_.assign(count, Vector3());
    velocity_.assign(count, Vector3());
    live_.assign(count, 0);
    Vector3 centre, centreVelocity;
    int liveCount = 0;
    for (size_t i = 0; i < count; ++i) {
        RigidBody* body = bodies_[i].Get();
        // Points that are destroyed or switched off keep live_ at 0 and take no part in the
        // centre, the fit or the springs.
        if (points_[i] == nullptr || body == nullptr || !body->IsActiveAndEnabled()) continue;
        live_[i] = 1;
        position_[i] = body->Owner().Position();
        velocity_[i] = body->Velocity();
        centre += position_[i];
        centreVelocity += velocity_[i];
        ++liveCount;
    }
    if (liveCount == 0) return;
    centre /= static_cast<float>(liveCount);
    centreVelocity /= static_cast<float>(liveCount);
    Owner().SetPosition(centre);

    // The ball's turn: the rotation that best maps the rest shape onto the points.
    Matrix3 fit{};
    for (size_t i = 0; i < count; ++i) {
        if (!live_[i]) continue;
        const Vector3 d = position_[i] - centre;
        // Sums the outer products of current and rest offsets. Points exactly in their rest shape
        // give a symmetric matrix, hence no turn.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) fit[static_cast<size_t>(a)][static_cast<size_t>(b)] += d[a] * rest_[i][b];
    }
    const Matrix3 turn = NearestRotation(fit);

    // Per step, a spring of stiffness k closes k dt² of the gap to the goal and a damper of c
    // removes c dt of the speed relative to the centre; capped at 1, which keeps it stable.
    const float step = Time::FixedStep();
    // With stiffness 2000, damping 30 and a step of 0.02 s, pull is 0.8 and brake 0.6: the spring
    // closes 80% of the gap in one step and the damper removes 60% of the relative speed.
    const float pull = std::min(1.0f, stiffness * step * step), brake = std::min(1.0f, damping * step);
    for (size_t i = 0; i < count; ++i) {
        if (!live_[i] || bodies_[i]->isKinematic) continue;
        Vector3 goal = centre;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) goal[a] += turn[static_cast<size_t>(a)][static_cast<size_t>(b)] * rest_[i][b];
        // Dividing by the step turns a distance into the speed that covers it in one step. It is
        // applied as a velocity change, so the point's mass does not enter.
        const Vector3 change = (goal - position_[i]) * (pull / step) - (velocity_[i] - centreVelocity) * brake;
        bodies_[i]->AddForce(change, ForceMode::VelocityChange);
    }
}

} // namespace engine

ENGINE_TYPE(engine::SoftBodyPoint, "Engine.SoftBodyPoint", engine::Component, FIELD(mesh), FIELD(index));
ENGINE_TYPE(engine::SoftBodyMesh, "Engine.SoftBodyMesh", engine::Component, FIELD(pointCount), FIELD(radius),
            FIELD(pointRadius), FIELD(totalMass), FIELD(stiffness), FIELD(damping), FIELD(layer));
