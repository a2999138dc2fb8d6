// The one physics world of an engine, on Bullet. Two Bullet worlds live side by side:
//   - the dynamics world simulates rigid bodies (one compound shape per body, made of its
//     solid colliders) against the static solid colliders;
//   - the collider world holds every enabled collider as its own object. It answers queries
//     and finds trigger contacts, so each report names the exact collider.
// Every list is in creation order and every pass walks the lists, so a run is repeatable.

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/content/Documents.h"
#include "engine/core/Fields.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"

#include <type_traits>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace engine {
namespace detail {
namespace {

// Trigger contacts and OverlapSphere both accept a gap up to this size, so surfaces that just meet
// count as touching in spite of rounding.
constexpr float kTouch = 1e-4f;         // contact distance that still counts as touching
// A ray's end point is origin + unit * length and must be finite. With an infinite length a zero
// component of the direction would give 0 * infinity, which is NaN, so PrepareRay cuts the length
// to this.
constexpr float kRayCap = 1e6f;         // an "unlimited" ray stops here
// Bits of Bullet's collision filter. What can move goes in kBodyGroup and meets both groups; still
// things go in kStaticGroup and meet kBodyGroup alone, so two still objects are not paired.
constexpr int kBodyGroup = 1, kStaticGroup = 2;
// Colliders without a body whose fields one fixed step checks: few, and the same number on any
// level, so the step's cost does not grow with the still colliders a level holds.
constexpr size_t kPollBudget = 32;

// Exact: any change of a field rebuilds the shape.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// The mesh is compared by address and version, so another mesh and an edit in place are both
// noticed. The pointers are not followed.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.size, b.size) && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis && a.mesh == b.mesh && a.meshVersion == b.meshVersion;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Position and rotation without scale. Scale goes into the shapes (RebuildShape) and into the
// offset of the collider's centre (PlaceProxy) instead.
btTransform PoseOf(const Object& object) { return btTransform(ToBt(object.Rotation()), ToBt(object.Position())); }

// Colliders and bodies draw from this one counter in their constructors, starting at 1. The number
// stays with the component when it is disabled and enabled again, so it returns to its old place
// in the sorted lists.
uint64_t NextOrder() {
    static uint64_t order = 0;
    return ++order;
}

// Holds the pose Bullet reads for kinematic bodies; dynamic poses are read from the body.
struct Motion : btMotionState {
    // Must hold the latest pose of dynamic bodies too, because Configure puts it back on the
    // Bullet body. A stale value would throw the body back when one of its fields changes. Add,
    // SyncBody and WriteBack keep it current.
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    // Bullet's report of a new pose is ignored; WriteBack reads the pose from the body after the
    // ropes have corrected it.
    void setWorldTransform(const btTransform&) override {}
};

} // namespace

struct BodyProxy;

// What the world holds for one enabled collider, owned by the collider's proxy_ from Add to
// Remove. The core's lists and Bullet's objects refer to it by raw address, so it must not move in
// memory. form, scale, layer, trigger and stamp are the values last applied, which SyncOne
// compares with the component.
struct ColliderProxy {
    Collider* collider = nullptr;
    uint64_t order = 0;
    btCollisionObject object; // in the collider world
    // Shares shape with object. It exists while the collider has a shape, is not a trigger and has
    // no body (see UpdateSolid).
    std::unique_ptr<btCollisionObject> solid; // a static solid in the dynamics world
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> meshShape; // the unscaled mesh under a scaled shape
    // Bullet's array points at indices and vertices below instead of copying them, so they must
    // stay unchanged as long as the mesh shape is in use.
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<int> indices;
    std::vector<btScalar> vertices;
    ColliderShape form;
    Vector3 scale = Vector3::One();
    BodyProxy* body = nullptr;
    // The owner's TransformStamp when the pose was last taken; a different stamp means the object
    // has been written since.
    uint64_t stamp = 0;
    int layer = 0;
    bool trigger = false;
    bool mover = false; // a character controller: pairs with triggers as a kinematic body would
    bool inWorld = false;
    // True until the first SyncOne, which then treats shape, pose and grouping as changed whatever
    // the defaults here say.
    bool fresh = true;
    bool solidInWorld = false;
    bool queued = false; // listed in pendingAdds_: goes into the worlds at the end of the sync
    bool recent = false; // listed in recent_: its fields are compared at the next sync
    // World pose of the shape itself: the object's pose shifted by the scaled centre. Compounds,
    // trigger tests and controller moves start from it.
    btTransform pose = btTransform::getIdentity();
};

// The Bullet side of one enabled rigid body, owned by its proxy_. The Bullet body keeps raw
// pointers to motion and to its shape, and the compound points at shapes owned by the attached
// colliders, so when such a shape is replaced the compound has to be rebuilt before the next step.
struct BodyProxy {
    RigidBody* rigidBody = nullptr;
    uint64_t order = 0;
    Motion motion;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> attached; // creation order
    uint64_t stamp = 0;
    int layer = 0;
    bool compoundDirty = false; // listed in dirtyBodies_ when true
    bool inWorld = false;
    // What the body was configured with, to notice field changes.
    float mass = -1;
    bool kinematic = false, useGravity = true;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
};

// constraint stays null until JointsBeforeStep finds the bodies it needs. a and b record which
// Bullet bodies it was made with, so a replaced body is noticed; b is null for a hinge fixed to
// the world.
struct JointProxy {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
};

// State of a rope carried from step to step: the last anchor position yields the anchor's
// velocity, and warned keeps a bad length from being logged at every step.
struct RopeProxy {
    Rope* rope = nullptr;
    btVector3 lastAnchor{0, 0, 0}; // the anchor's position after the previous step
    bool hasLast = false;
    bool warned = false;
};

// The engine module behind the physics components and the Physics facade. Components register
// proxies, Sync copies their state into Bullet, Simulate steps and writes poses back, and Contacts
// turns overlaps into trigger callbacks. Colliders that are new or regrouped wait in a queue and
// enter the worlds at the end of a Sync, so code that searches a whole world has to call Sync
// first.
class PhysicsCore final : public EngineModule {
public:
    explicit PhysicsCore(Engine& engine);
    ~PhysicsCore() override;

    static PhysicsCore& Get() { return Engine::Current().Module<PhysicsCore>(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's fields are compared with the world's at the next sync.
    void Changed(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    template <typename Proxy>
    void Forget(const Object& owner, Proxy* proxy) {
        // The entry goes once both lists are empty. Otherwise the map would keep the address of an
        // object that may be gone, and a later object at the same address would find it.
        const auto found = byObject_.find(&owner);
        if (found == byObject_.end()) return;
        if constexpr (std::is_same_v<Proxy, BodyProxy>) std::erase(found->second.bodies, proxy);
        else std::erase(found->second.colliders, proxy);
        if (found->second.bodies.empty() && found->second.colliders.empty()) byObject_.erase(found);
    }
    void Add(HingeJoint& joint);
    void Remove(HingeJoint& joint);
    void Add(Rope& rope);
    void Remove(Rope& rope);

    // Sweeps the controller's capsule along the motion, sliding; writes the object's position
    // and returns whether it touched ground.
    bool Move(CharacterController& controller, Vector3 motion);

    // Brings the world up to date with the transforms written since the last sync (the moved
    // objects and their subtrees) and the fields of colliders added since. Polling also
    // compares fields with what the world holds: every body and the colliders on bodies, and
    // the colliders without a body in turns of kPollBudget per fixed step (Poll::All: all).
    enum class Poll { None, Step, All };
    void Sync(Poll poll = Poll::None);
    void SyncOne(ColliderProxy& proxy);
    void Simulate();
    void Contacts();

    bool LayersCollide(int a, int b) const {
        // A layer out of range collides with nothing. That covers a Bullet object whose second
        // user index was not set, since Bullet starts it at -1.
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (matrix_[static_cast<size_t>(a)] >> b & 1u) != 0;
    }
    void SetCollision(int a, int b, bool collide);
    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const { return gravity_; }
    bool hitTriggers = false;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    bool RaycastOne(ColliderProxy& proxy, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers);

    void Configure(BodyProxy& body);

private:
    // Two touching colliders, smaller creation number first, so a pair has one form and can be
    // matched between steps. The numbers do the matching; the refs serve delivery, where a
    // callback may have destroyed a collider.
    struct Pair {
        uint64_t lo, hi;
        Ref<Collider> a, b;
    };

    void LoadSettings();
    BodyProxy* FindBody(const Object& object) const;
    void GatherMoved();
    void SyncBody(BodyProxy& proxy);
    void MarkDirty(BodyProxy& body);
    void Attach(ColliderProxy& proxy, BodyProxy* body);
    void RebuildShape(ColliderProxy& proxy);
    void Requeue(ColliderProxy& proxy);
    void Enqueue(ColliderProxy& proxy);
    void FlushAdds();
    void UpdateSolid(ColliderProxy& proxy);
    void RebuildCompound(BodyProxy& body);
    void PlaceProxy(ColliderProxy& proxy);
    void PlaceProxy(ColliderProxy& proxy, const btTransform& objectPose);
    void Place(ColliderProxy& proxy);
    void WriteBack();
    void JointsBeforeStep(float dt);
    void RopesAfterStep(float dt);
    void Deliver(Callback kind, Collider& self, Collider& other);
    bool Touching(ColliderProxy& a, ColliderProxy& b);

    // The order of these members matters. The configuration and create functions come before the
    // dispatchers, and dispatcher, broadphase and solver before the world built on them, because
    // members are destroyed in reverse order and a world uses its parts until it is gone.
    btDefaultCollisionConfiguration config_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btCollisionDispatcher dynamicsDispatcher_{&config_};
    btDbvtBroadphase dynamicsBroadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dynamicsDispatcher_, &dynamicsBroadphase_, &solver_, &config_};
    btCollisionDispatcher colliderDispatcher_{&config_};
    btDbvtBroadphase colliderBroadphase_;
    btCollisionWorld colliders_{&colliderDispatcher_, &colliderBroadphase_, &config_};

    struct DynamicsFilter : btOverlapFilterCallback {
        const PhysicsCore* core;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } dynamicsFilter_;
    struct ColliderFilter : btOverlapFilterCallback {
        const PhysicsCore* core;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } colliderFilter_;

    // Bit b of row a is set when layers a and b collide. SetCollision writes both (a, b) and (b,
    // a), so the matrix stays symmetric.
    std::array<uint32_t, 32> matrix_;
    Vector3 gravity_ = Vector3(0, -9.81f, 0);
    std::vector<ColliderProxy*> colliderList_; // creation order
    std::vector<BodyProxy*> bodyList_;         // creation order
    std::vector<JointProxy*> joints_;          // enable order
    std::vector<RopeProxy*> ropes_;            // enable order
    std::vector<Pair> touching_;               // sorted by (lo, hi)
    std::vector<Ref<Component>> deliverBuffer_;
    std::vector<ColliderProxy*> recent_;         // added since the last sync
    std::vector<ColliderProxy*> pendingResolve_; // lost their body: find the next one up
    std::vector<BodyProxy*> dirtyBodies_;        // compound to rebuild
    // Scratch lists of one sync.
    std::vector<ColliderProxy*> syncColliders_;
    std::vector<BodyProxy*> syncBodies_;
    std::vector<Object*> subtree_;
    std::vector<const Object*> movedRoots_;
    // The registered colliders and bodies of each object, so that moved objects are matched
    // to them without looking through every component.
    struct ObjectPhysics {
        std::vector<ColliderProxy*> colliders;
        std::vector<BodyProxy*> bodies;
    };
    // Used for lookups alone and not walked, since the order of a map keyed by address would
    // differ between runs.
    std::unordered_map<const Object*, ObjectPhysics> byObject_;
    std::vector<ColliderProxy*> pendingAdds_; // waiting to enter the worlds (FlushAdds)
    size_t pollCursor_ = 0;                   // next collider without a body to poll
};

namespace {

// A new component has the highest number and takes the quick path to the end. One that is enabled
// again goes back to its place: 3 put into {1, 2, 5} lands before 5.
template <typename T>
void InsertByOrder(std::vector<T*>& list, T* item) {
    if (list.empty() || list.back()->order < item->order) {
        list.push_back(item);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->order < y->order; });
    list.insert(at, item);
}

// Needs the list sorted by order for the binary search; an item that is not there leaves the list
// as it is.
template <typename T>
void EraseByOrder(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->order < y->order; });
    if (at != list.end() && *at == item) list.erase(at);
}

// An overlap filter callback replaces Bullet's own group and mask test, so both filters repeat it
// here first. Both sides must accept: a static object with mask kBodyGroup refuses another static
// one.
bool GroupsMatch(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

} // namespace

// The layer travels in the Bullet object's second user index, which Configure and UpdateSolid set
// before the object is added. Bullet asks when it finds a pair and keeps the answer, so a change
// of layer has to re-add the object.
bool PhysicsCore::DynamicsFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!GroupsMatch(p0, p1)) return false;
    return core->LayersCollide(ObjectOf(p0)->getUserIndex2(), ObjectOf(p1)->getUserIndex2());
}

// Admits the pairs that can raise trigger callbacks: at least one trigger, at least one side that
// has a body or is a character controller, not two parts of the same body, and layers that
// collide. Two solids are refused here, as the dynamics world deals with them.
bool PhysicsCore::ColliderFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!GroupsMatch(p0, p1)) return false;
    const auto* a = static_cast<const ColliderProxy*>(ObjectOf(p0)->getUserPointer());
    const auto* b = static_cast<const ColliderProxy*>(ObjectOf(p1)->getUserPointer());
    if (a == nullptr || b == nullptr) return false;
    const bool aMoves = a->body != nullptr || a->mover, bMoves = b->body != nullptr || b->mover;
    return (a->trigger || b->trigger) && (aMoves || bMoves) && (a->body == nullptr || a->body != b->body) &&
           core->LayersCollide(a->layer, b->layer);
}

// The filters are installed while both worlds are empty, and the matrix is filled before
// LoadSettings clears bits in it. Move tracking is switched on because GatherMoved learns of moved
// objects from the World's list. The two hooks split a fixed step into simulation and trigger
// delivery.
PhysicsCore::PhysicsCore(Engine& engine) {
    matrix_.fill(0xFFFFFFFFu);
    dynamicsFilter_.core = this;
    colliderFilter_.core = this;
    dynamics_.getPairCache()->setOverlapFilterCallback(&dynamicsFilter_);
    colliders_.getPairCache()->setOverlapFilterCallback(&colliderFilter_);
    // With this off, Bullet's step leaves out the boxes of sleeping objects. A move made from
    // outside reaches the broadphase through updateSingleAabb in Place.
    dynamics_.setForceUpdateAllAabbs(false);
    colliders_.setForceUpdateAllAabbs(false);
    // Split impulse pushes overlapping bodies apart without turning the correction into velocity,
    // so they do not spring away from deep contacts.
    dynamics_.getSolverInfo().m_splitImpulse = true;
    // Spheres against boxes (points and balls on walls and floors) without the general
    // convex solver, which costs several times as much for the same contact.
    sphereBox_.m_swapped = false;
    // One algorithm serves both orders of the pair; the flag tells it that the box comes first.
    boxSphere_.m_swapped = true;
    dynamicsDispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dynamicsDispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    dynamics_.setGravity(ToBt(gravity_));
    LoadSettings();
    World::Get().trackMoves = true;
    engine.AddHook(FrameHook::PhysicsSimulation, [this] { Simulate(); });
    engine.AddHook(FrameHook::PhysicsContacts, [this] { Contacts(); });
}

// Constraints are removed first because they refer to bodies, then bodies and collision objects.
// The proxies belong to their components and are not freed here. TryGet allows for a World that
// has already gone.
PhysicsCore::~PhysicsCore() {
    if (World* world = World::TryGet()) {
        world->TakeMovedObjects();
        world->trackMoves = false;
    }
    // Components outlive nothing here (scenes go first), but keep Bullet's lists clean anyway.
    for (JointProxy* joint : joints_)
        if (joint->constraint) dynamics_.removeConstraint(joint->constraint.get());
    for (BodyProxy* body : bodyList_)
        if (body->inWorld) dynamics_.removeRigidBody(body->body.get());
    for (ColliderProxy* proxy : colliderList_) {
        if (proxy->inWorld) colliders_.removeCollisionObject(&proxy->object);
        if (proxy->solidInWorld) dynamics_.removeCollisionObject(proxy->solid.get());
    }
}

// assets/physics.json: {"gravity": [x, y, z], "queriesHitTriggers": false,
//                       "ignore": [["LayerA", "LayerB"], ...]}; every member optional.
void PhysicsCore::LoadSettings() {
    const World& world = World::Get();
    if (!world.settings.assets.empty()) {
        const std::filesystem::path file = world.settings.assets / "physics.json";
        std::error_code error;
        // A missing file leaves the defaults. With the error_code form, a path that cannot be
        // examined counts as missing instead of throwing.
        if (std::filesystem::exists(file, error)) {
            const JsonDocument document = ReadJsonFile(file.string());
            const JsonNode root = document.Root();
            ReadContext where;
            where.file = file.string();
            if (root.Kind() != JsonKind::Object) where.Fail("expected an object");
            for (auto [name, value] : root.Members()) {
                where.fieldPath = {std::string(name)};
                if (name == "gravity") {
                    Vector3 gravity;
                    ReadVector3(value, gravity, where);
                    SetGravity(gravity);
                } else if (name == "queriesHitTriggers") {
                    ReadBool(value, hitTriggers, where);
                } else if (name == "ignore") {
                    if (value.Kind() != JsonKind::Array) where.Fail("expected an array of layer-name pairs");
                    for (JsonNode pair : value.Elements()) {
                        if (pair.Kind() != JsonKind::Array || pair.Count() != 2 || pair[0].Kind() != JsonKind::String ||
                            pair[1].Kind() != JsonKind::String)
                            where.Fail("expected a pair of layer names");
                        // Layer numbers are stored plus one so that 0 can mean not found. Names of
                        // layers 3 and 5 give {4, 6}, and SetCollision is then called with 3 and
                        // 5.
                        std::array<int, 2> layers{};
                        for (size_t i = 0; i < 2; ++i) {
                            std::string layerName(pair[i].Text());
                            for (int layer = 0; layer < 32; ++layer)
                                if (!layerName.empty() && Layers::LayerToName(layer) == layerName) layers[i] = layer + 1;
                            if (layers[i] == 0) where.Fail(fmt::format("unknown layer \"{}\"", layerName));
                        }
                        SetCollision(layers[0] - 1, layers[1] - 1, false);
                    }
                } else {
                    where.Fail("unknown setting");
                }
            }
        }
    }
    // Runs after the file, and without one too, so a layer of this name ends up with its row and
    // column clear, its own bit included.
    for (int layer = 0; layer < 32; ++layer) {
        if (Layers::LayerToName(layer) != "NoCollision") continue;
        for (int other = 0; other < 32; ++other) SetCollision(layer, other, false);
    }
}

// Writes the matrix, then takes collider objects, bodies and static solids out of the worlds and
// adds them again, so one call costs more the more is enabled. Bodies and solids return at once,
// collider objects at the next Sync.
void PhysicsCore::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw ArgumentError(fmt::format("layers {} and {}: a layer is 0-31", a, b));
    auto set = [&](int row, int column) {
        if (collide) matrix_[static_cast<size_t>(row)] |= 1u << column;
        else matrix_[static_cast<size_t>(row)] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
    // Pairs already found were admitted under the old matrix: let the broadphase look again.
    for (ColliderProxy* proxy : colliderList_) Requeue(*proxy);
    for (BodyProxy* body : bodyList_) if (body->inWorld) Configure(*body);
    for (ColliderProxy* proxy : colliderList_) {
        if (!proxy->solidInWorld) continue;
        dynamics_.removeCollisionObject(proxy->solid.get());
        dynamics_.addCollisionObject(proxy->solid.get(), kStaticGroup, kBodyGroup);
    }
}

// Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setting does not reach them and they
// are given theirs one by one. That is what lets useGravity = false hold for a single body.
void PhysicsCore::SetGravity(Vector3 gravity) {
    if (!Finite(gravity)) throw ArgumentError("gravity must be finite");
    gravity_ = gravity;
    dynamics_.setGravity(ToBt(gravity));
    for (BodyProxy* body : bodyList_)
        if (body->body) body->body->setGravity(body->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

// --- membership -----------------------------------------------------------------------------

void PhysicsCore::Add(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->order = collider.order_;
    proxy->object.setUserPointer(proxy.get());
    ColliderProxy* raw = proxy.get();
    collider.proxy_ = std::move(proxy);
    InsertByOrder(colliderList_, raw);
    byObject_[&collider.Owner()].colliders.push_back(raw);
    raw->body = nullptr;
    // Decides group and flags later on: a controller has no rigid body, yet its contacts with
    // still triggers have to be found.
    raw->mover = dynamic_cast<CharacterController*>(&collider) != nullptr;
    raw->fresh = true;
    raw->recent = true;
    recent_.push_back(raw);
    // Builds the shape, takes the pose and finds the body now. The Bullet objects are queued and
    // enter the worlds at the next Sync.
    SyncOne(*raw);
}

// Does nothing for a collider out of the world, as Add reads its fields afresh, nor for one
// already listed; the flag keeps recent_ free of duplicates.
void PhysicsCore::Changed(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_.get();
    if (proxy == nullptr || proxy->recent) return;
    proxy->recent = true;
    recent_.push_back(proxy);
}

// The lists, the map and Bullet's worlds hold raw pointers to the proxy and must let go of it
// before the last line frees it. With the shape already gone, Requeue and UpdateSolid take things
// out and put nothing back.
void PhysicsCore::Remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_.get();
    if (proxy == nullptr) return;
    BodyProxy* body = proxy->body;
    proxy->shape.reset(); // out of both worlds from here on
    Attach(*proxy, nullptr);
    if (body != nullptr) RebuildCompound(*body); // the compound must not keep the freed shape
    // Needed for a collider that had no body: Attach returned at once then and took nothing out.
    if (proxy->inWorld) colliders_.removeCollisionObject(&proxy->object);
    proxy->inWorld = false;
    UpdateSolid(*proxy);
    EraseByOrder(colliderList_, proxy);
    if (proxy->queued) std::erase(pendingAdds_, proxy);
    if (proxy->recent) std::erase(recent_, proxy);
    std::erase(pendingResolve_, proxy);
    Forget(collider.Owner(), proxy);
    // The pair is forgotten without an exit; if it comes back it enters again.
    std::erase_if(touching_, [&](const Pair& pair) { return pair.lo == proxy->order || pair.hi == proxy->order; });
    collider.proxy_.reset();
}

// Takes over the colliders at and below its object. proxy_ is set before the subtree walk because
// FindBody recognises a body by it, and the compound is built last, when the colliders are
// attached.
void PhysicsCore::Add(RigidBody& rigidBody) {
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidBody = &rigidBody;
    proxy->order = rigidBody.order_;
    BodyProxy* raw = proxy.get();
    Object& owner = rigidBody.Owner();
    raw->motion.pose = PoseOf(owner);
    raw->stamp = owner.TransformStamp();
    raw->layer = owner.Layer();
    raw->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, &raw->motion, raw->compound.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    raw->body = std::make_unique<btRigidBody>(info);
    raw->body->setUserIndex2(raw->layer);
    // Bullet would otherwise write the world's gravity to the body when gravity is set or the body
    // is added, whatever useGravity says.
    raw->body->setFlags(raw->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Velocities the component kept while it was disabled come back here; Remove stored them.
    raw->body->setLinearVelocity(ToBt(rigidBody.velocity_));
    raw->body->setAngularVelocity(ToBt(rigidBody.angularVelocity_));
    rigidBody.proxy_ = std::move(proxy);
    InsertByOrder(bodyList_, raw);
    byObject_[&owner].bodies.push_back(raw);
    // Only colliders at or below the new body can change hands.
    subtree_.clear();
    CollectPreOrder(owner, subtree_);
    for (Object* object : subtree_)
        for (size_t i = 0; i < object->ComponentCount(); ++i)
            if (auto* collider = dynamic_cast<Collider*>(&object->ComponentAt(i)); collider && collider->proxy_)
                Attach(*collider->proxy_, FindBody(*object));
    RebuildCompound(*raw);
}

// Constraints go before the body they refer to. The joints keep their proxies, so JointsBeforeStep
// can make a new constraint once the bodies it needs are there again.
void PhysicsCore::Remove(RigidBody& rigidBody) {
    BodyProxy* proxy = rigidBody.proxy_.get();
    if (proxy == nullptr) return;
    rigidBody.velocity_ = FromBt(proxy->body->getLinearVelocity());
    rigidBody.angularVelocity_ = FromBt(proxy->body->getAngularVelocity());
    for (JointProxy* joint : joints_) {
        if (joint->a != proxy->body.get() && joint->b != proxy->body.get()) continue;
        if (joint->constraint) dynamics_.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->a = joint->b = nullptr;
    }
    if (proxy->inWorld) dynamics_.removeRigidBody(proxy->body.get());
    proxy->inWorld = false;
    // A copy, because Attach erases from the list being walked.
    const std::vector<ColliderProxy*> attached = proxy->attached;
    for (ColliderProxy* collider : attached) {
        Attach(*collider, nullptr);
        // The next body up is looked for at the next Sync. proxy_ is still set here, so FindBody
        // could return the very body being removed.
        pendingResolve_.push_back(collider);
    }
    EraseByOrder(bodyList_, proxy);
    // Comes after the loop, since Attach marks the body dirty and so lists it.
    std::erase(dirtyBodies_, proxy);
    Forget(rigidBody.Owner(), proxy);
    rigidBody.proxy_.reset();
}

void PhysicsCore::Add(HingeJoint& joint) {
    // The constraint is made later, in JointsBeforeStep, so a joint may be enabled before the
    // bodies it links.
    joint.proxy_ = std::make_unique<JointProxy>();
    joint.proxy_->joint = &joint;
    joints_.push_back(joint.proxy_.get());
}

void PhysicsCore::Remove(HingeJoint& joint) {
    if (!joint.proxy_) return;
    if (joint.proxy_->constraint) dynamics_.removeConstraint(joint.proxy_->constraint.get());
    std::erase(joints_, joint.proxy_.get());
    joint.proxy_.reset();
}

void PhysicsCore::Add(Rope& rope) {
    rope.proxy_ = std::make_unique<RopeProxy>();
    rope.proxy_->rope = &rope;
    ropes_.push_back(rope.proxy_.get());
}

void PhysicsCore::Remove(Rope& rope) {
    if (!rope.proxy_) return;
    std::erase(ropes_, rope.proxy_.get());
    rope.proxy_.reset();
}

// Walks from the object to the root and takes the first enabled body, so one on the object itself
// wins over one on its parent. A disabled body has no proxy_ and is passed over. Null means the
// collider stands on its own.
BodyProxy* PhysicsCore::FindBody(const Object& object) const {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            auto* body = dynamic_cast<RigidBody*>(&at->ComponentAt(i));
            if (body != nullptr && body->proxy_) return body->proxy_.get();
        }
    }
    return nullptr;
}

// The flag, not the list, says whether work is due. RebuildCompound clears the flag but leaves the
// entry, so the list may hold a body twice; Sync still rebuilds it once.
void PhysicsCore::MarkDirty(BodyProxy& body) {
    if (body.compoundDirty) return;
    body.compoundDirty = true;
    dirtyBodies_.push_back(&body);
}

// Moves a collider from one body to another, or to none with null. The compounds of the old and
// the new body become dirty. The collider object is re-added because its group depends on having a
// body, and the static solid is made or dropped to match.
void PhysicsCore::Attach(ColliderProxy& proxy, BodyProxy* body) {
    if (proxy.body == body) return;
    if (proxy.body != nullptr) {
        std::erase(proxy.body->attached, &proxy);
        MarkDirty(*proxy.body);
    }
    proxy.body = body;
    if (body != nullptr) {
        InsertByOrder(body->attached, &proxy);
        MarkDirty(*body);
    }
    Requeue(proxy);
    UpdateSolid(proxy);
}

// --- shapes ---------------------------------------------------------------------------------

void PhysicsCore::RebuildShape(ColliderProxy& proxy) {
    // Out of both worlds first: nothing may keep the old shape. The caller puts it back.
    if (proxy.inWorld) colliders_.removeCollisionObject(&proxy.object);
    proxy.inWorld = false;
    if (proxy.solidInWorld) dynamics_.removeCollisionObject(proxy.solid.get());
    proxy.solidInWorld = false;
    proxy.solid.reset();
    proxy.object.setCollisionShape(nullptr);
    proxy.shape.reset();
    proxy.meshShape.reset();
    proxy.meshArray.reset();
    const ColliderShape& form = proxy.form;
    // Box, sphere and capsule look the same mirrored, so a negative scale counts by its size. The
    // mesh case uses the signed scale, which mirrors the triangles.
    const Vector3 scale(std::abs(proxy.scale.x), std::abs(proxy.scale.y), std::abs(proxy.scale.z));
    switch (form.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 half = Vector3(std::abs(form.size.x) * scale.x, std::abs(form.size.y) * scale.y,
                                     std::abs(form.size.z) * scale.z) * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin follows the thinnest side but stops at 0.04. A unit cube has half extents of
        // 0.5 and gets min(0.04, 0.25) = 0.04; a plate 0.02 thick has 0.01 and gets 0.005, so the
        // margin stays inside the box.
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
        proxy.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        proxy.shape = std::make_unique<btSphereShape>(form.radius * std::max({scale.x, scale.y, scale.z}));
        break;
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(form.axis, 0, 2);
        const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        // A round cross-section cannot stretch two ways, so the radius takes the larger of the two
        // scales across the axis.
        const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                                 : std::max(scale.x, scale.y);
        const float radius = form.radius * across;
        // Bullet wants the length between the cap centres. Height 2 with radius 0.5 leaves 1;
        // height 0.8 would give -0.2, so it is held at 0 and the capsule becomes a sphere.
        const float cylinder = std::max(0.0f, form.height * along - 2 * radius);
        if (axis == 0) proxy.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 1) proxy.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        else proxy.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        break;
    }
    case ColliderShape::Kind::Mesh: {
        const Mesh* mesh = form.mesh;
        // Leaves proxy.shape null, which keeps the collider out of both worlds until a change of
        // mesh, version or scale builds it anew.
        if (mesh == nullptr || mesh->triangles.size() < 3) break;
        if (mesh->triangles.size() % 3 != 0) {
            Log::Error("{}: mesh \"{}\" has {} triangle indices, not a multiple of 3", proxy.collider->Describe(),
                       mesh->name, mesh->triangles.size());
            break;
        }
        // A bad index would make Bullet read outside the vertex array, so the whole mesh is
        // refused before anything is built.
        for (int32_t index : mesh->triangles) {
            if (index < 0 || static_cast<size_t>(index) >= mesh->vertices.size()) {
                Log::Error("{}: mesh \"{}\" indexes vertex {} of {}", proxy.collider->Describe(), mesh->name, index,
                           mesh->vertices.size());
                return;
            }
        }
        // Copied because Bullet keeps pointers to the arrays. Later edits of the mesh do not show
        // through until its version changes and the shape is rebuilt.
        proxy.indices.assign(mesh->triangles.begin(), mesh->triangles.end());
        proxy.vertices.clear();
        for (const Vector3& vertex : mesh->vertices) proxy.vertices.insert(proxy.vertices.end(), {vertex.x, vertex.y, vertex.z});
        proxy.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(proxy.indices.size() / 3), proxy.indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), proxy.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        // The tree is built at the mesh's own scale, and the wrapper applies the object's. The
        // wrapper just points at the tree, so meshShape has to keep it alive.
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(proxy.meshArray.get(), true);
        proxy.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(proxy.scale));
        proxy.meshShape = std::move(bvh);
        break;
    }
    }
    if (proxy.shape) proxy.object.setCollisionShape(proxy.shape.get());
}

void PhysicsCore::PlaceProxy(ColliderProxy& proxy) {
    const Object& owner = proxy.collider->Owner();
    const Quaternion rotation = owner.Rotation();
    // The centre is local, so it is scaled first and then turned: (0, 1, 0) on an object scaled by
    // 2 and turned 90 degrees about z ends up 2 units along -x.
    const Vector3 offset = rotation * Vector3::Scale(proxy.form.center, owner.LossyScale());
    proxy.pose = btTransform(ToBt(rotation), ToBt(owner.Position() + offset));
    Place(proxy);
}

// A collider on the body's own object, from the pose the simulation gave that object: the
// same as reading it back from the object, without walking the hierarchy again.
void PhysicsCore::PlaceProxy(ColliderProxy& proxy, const btTransform& objectPose) {
    proxy.pose = objectPose;
    if (!(proxy.form.center == Vector3()))
        proxy.pose.setOrigin(objectPose * ToBt(Vector3::Scale(proxy.form.center, proxy.scale)));
    Place(proxy);
}

// Hands proxy.pose to both Bullet objects. The box is refreshed for an object that is in its
// world; one outside has no broadphase entry and gets its box when it is added.
void PhysicsCore::Place(ColliderProxy& proxy) {
    proxy.object.setWorldTransform(proxy.pose);
    if (proxy.inWorld) colliders_.updateSingleAabb(&proxy.object);
    if (proxy.solid) {
        proxy.solid->setWorldTransform(proxy.pose);
        if (proxy.solidInWorld) dynamics_.updateSingleAabb(proxy.solid.get());
    }
}

// The collider world holds every collider with a shape; group and filter depend on the layer,
// the trigger flag and the body, so a change of any of them re-adds it.
void PhysicsCore::Requeue(ColliderProxy& proxy) {
    // Taking the object out also drops its cached pairs, which are filtered afresh when it
    // returns. Without a shape it stays out.
    if (proxy.inWorld) colliders_.removeCollisionObject(&proxy.object);
    proxy.inWorld = false;
    if (proxy.shape) Enqueue(proxy);
}

void PhysicsCore::Enqueue(ColliderProxy& proxy) {
    if (proxy.queued) return;
    proxy.queued = true;
    pendingAdds_.push_back(&proxy);
}

// Bullet's tree insertion picks the nearest branch, so colliders added in a row along a line
// (a stage) make a chain as deep as their number and every later insertion, pass and query
// slows down with it. A batch goes in spread out (bit-reversed order), which keeps the trees
// shallow; the order is fixed, so runs stay repeatable.
void PhysicsCore::FlushAdds() {
    if (pendingAdds_.empty()) return;
    std::vector<ColliderProxy*> batch;
    batch.swap(pendingAdds_);
    // Sorted first, because the queue's order depends on the order in which changes came in.
    std::sort(batch.begin(), batch.end(), [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
    unsigned bits = 0;
    while ((size_t{1} << bits) < batch.size()) ++bits;
    // For 5 colliders bits is 3, and i from 0 to 7 reversed gives 0, 4, 2, 6, 1, 5, 3, 7.
    // Positions 5 and above are skipped, so they go in as 0, 4, 2, 1, 3.
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        size_t index = 0;
        for (unsigned bit = 0; bit < bits; ++bit) index |= (i >> bit & 1u) << (bits - 1 - bit);
        if (index >= batch.size()) continue;
        ColliderProxy& proxy = *batch[index];
        proxy.queued = false;
        // One entry serves both Bullet objects of a collider, so what to add is judged from the
        // state at this moment. An entry whose shape has gone since adds nothing.
        if (proxy.shape && !proxy.inWorld) {
            proxy.object.setUserIndex2(proxy.layer);
            proxy.object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           (proxy.body || proxy.mover ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                      : btCollisionObject::CF_STATIC_OBJECT));
            // A controller is grouped with the bodies; as a static object it would be refused by
            // still triggers.
            const bool moves = proxy.body != nullptr || proxy.mover;
            const int group = moves ? kBodyGroup : kStaticGroup;
            const int mask = moves ? (kBodyGroup | kStaticGroup) : kBodyGroup;
            colliders_.addCollisionObject(&proxy.object, group, mask);
            proxy.inWorld = true;
        }
        if (proxy.solid && !proxy.solidInWorld) {
            dynamics_.addCollisionObject(proxy.solid.get(), kStaticGroup, kBodyGroup);
            proxy.solidInWorld = true;
        }
    }
}

// A solid collider without a body stands in the dynamics world on its own.
void PhysicsCore::UpdateSolid(ColliderProxy& proxy) {
    // A collider with a body is part of that body's compound instead; a solid of its own at the
    // same place would push against it.
    const bool wanted = proxy.shape && !proxy.trigger && proxy.body == nullptr;
    if (proxy.solidInWorld) dynamics_.removeCollisionObject(proxy.solid.get());
    proxy.solidInWorld = false;
    proxy.solid.reset();
    if (!wanted) return;
    proxy.solid = std::make_unique<btCollisionObject>();
    proxy.solid->setCollisionShape(proxy.shape.get());
    proxy.solid->setWorldTransform(proxy.pose);
    proxy.solid->setUserIndex2(proxy.layer);
    proxy.solid->setFriction(0.6f);
    proxy.solid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    Enqueue(proxy);
}

namespace {
// Allows for the rounding left by multiplying a pose with an inverse: up to 1e-6 in each matrix
// element, and under 1e-6 units of offset (1e-12 squared).
bool IsNearIdentity(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (std::abs(basis[row][column] - (row == column ? 1.0f : 0.0f)) > 1e-6f) return false;
    return pose.getOrigin().length2() < 1e-12f;
}
} // namespace

void PhysicsCore::RebuildCompound(BodyProxy& body) {
    body.compoundDirty = false;
    if (body.inWorld) dynamics_.removeRigidBody(body.body.get());
    body.inWorld = false;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.attached.size()));
    const btTransform inverse = PoseOf(body.rigidBody->Owner()).inverse();
    btCollisionShape* single = nullptr;
    int solids = 0;
    for (ColliderProxy* part : body.attached) {
        // Triggers are no part of the solid body; they are found through the collider world.
        if (!part->shape || part->trigger) continue;
        // The child's place in the body's frame. Both poses are in world space and must be equally
        // up to date, which is why Sync runs the colliders before the compounds.
        const btTransform local = inverse * part->pose;
        compound->addChildShape(local, part->shape.get());
        ++solids;
        if (IsNearIdentity(local)) single = part->shape.get();
    }
    // One collider at the body's own pose needs no compound around it: the shape's own
    // pair algorithms (sphere against sphere...) are far cheaper than the compound's.
    body.body->setCollisionShape(solids == 1 && single != nullptr ? single : compound.get());
    // The body already points at its new shape, so the old compound can be freed. The new one is
    // kept even when the single shape is in use, since Configure takes the inertia from it.
    body.compound = std::move(compound);
    body.mass = -1; // mass properties follow the shape
    Configure(body);
}

// Applies the body's fields: kinematic flag, mass, gravity, constraints, layer.
void PhysicsCore::Configure(BodyProxy& proxy) {
    RigidBody& rigidBody = *proxy.rigidBody;
    btRigidBody& body = *proxy.body;
    // Out of the world while flags and mass change, because Bullet sorts a body into its lists and
    // pairs when it is added.
    if (proxy.inWorld) dynamics_.removeRigidBody(&body);
    proxy.kinematic = rigidBody.isKinematic;
    proxy.useGravity = rigidBody.useGravity;
    proxy.constraints = rigidBody.constraints;
    proxy.mass = rigidBody.mass;
    proxy.layer = rigidBody.Owner().Layer();
    body.setUserIndex2(proxy.layer);
    // Bullet takes a mass of 0 to mean immovable, so a dynamic body gets at least this much.
    const float mass = std::max(rigidBody.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    // Without solid parts there is no shape to take inertia from. A tenth of the mass per axis
    // then serves, so mass 2 gives 0.2 and torques can still turn the body.
    if (proxy.compound->getNumChildShapes() > 0) proxy.compound->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    if (proxy.kinematic) {
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or Bullet would stop reading its pose from the
        // motion state.
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        // Forced, because the plain setter leaves DISABLE_DEACTIVATION in place, and a body that
        // was kinematic could then not sleep again.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    // Gives 0 for a frozen axis and 1 for a free one; Bullet multiplies forces and impulses by
    // these factors.
    const auto frozen = [&](RigidBodyConstraints axis) {
        return (static_cast<uint32_t>(proxy.constraints) & static_cast<uint32_t>(axis)) != 0 ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(frozen(RigidBodyConstraints::FreezePositionX),
                                   frozen(RigidBodyConstraints::FreezePositionY),
                                   frozen(RigidBodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(frozen(RigidBodyConstraints::FreezeRotationX),
                                    frozen(RigidBodyConstraints::FreezeRotationY),
                                    frozen(RigidBodyConstraints::FreezeRotationZ)));
    // A body that cannot turn has no gyroscopic torque worth computing.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                           BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (body.getAngularFactor().isZero()) body.setFlags(body.getFlags() & ~gyroscopic);
    else body.setFlags((body.getFlags() & ~gyroscopic) | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body.setDamping(0, 0);
    // The factors act on later changes of velocity, not on what the body already has, so motion
    // along a newly frozen axis is taken out here.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.setWorldTransform(proxy.motion.pose);
    body.setInterpolationWorldTransform(proxy.motion.pose);
    dynamics_.addRigidBody(&body, kBodyGroup, kBodyGroup | kStaticGroup);
    // Bullet turns this acceleration into a force using the current mass, so it comes after
    // setMassProps.
    body.setGravity(proxy.useGravity && !proxy.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    proxy.inWorld = true;
}

// --- the step -------------------------------------------------------------------------------

// Brings one collider up to date with its component and transform.
void PhysicsCore::SyncOne(ColliderProxy& proxy) {
    // Compares the component with what was last applied and does what the difference calls for: a
    // new scale or shape field rebuilds the shape, a move alone updates the pose, and a new layer
    // or trigger flag re-adds the objects.
    Collider& collider = *proxy.collider;
    const Object& owner = collider.Owner();
    const uint64_t stamp = owner.TransformStamp();
    const ColliderShape form = collider.Shape();
    const bool moved = proxy.fresh || stamp != proxy.stamp;
    bool rebuilt = false;
    if (moved) {
        proxy.stamp = stamp;
        const Vector3 scale = owner.LossyScale();
        // Moving and turning leave the shape alone, but the scale is built into it.
        if (proxy.fresh || !(scale == proxy.scale)) {
            proxy.scale = scale;
            rebuilt = true;
        }
    }
    if (proxy.fresh || !SameShape(form, proxy.form)) {
        proxy.form = form;
        rebuilt = true;
    }
    const bool regrouped = proxy.fresh || owner.Layer() != proxy.layer || collider.isTrigger != proxy.trigger;
    proxy.layer = owner.Layer();
    proxy.trigger = collider.isTrigger;
    proxy.fresh = false;
    if (rebuilt) RebuildShape(proxy);
    // Comes before Attach and UpdateSolid, because a new solid copies proxy.pose.
    if (moved || rebuilt) PlaceProxy(proxy);
    // The chain of parents may have changed along with the transform, so the body is looked up
    // again.
    if (moved) Attach(proxy, FindBody(owner));
    if (rebuilt || regrouped) {
        Requeue(proxy);
        UpdateSolid(proxy);
        // The compound holds the address of the shape, which may just have been replaced, and the
        // trigger flag decides whether the part belongs in it.
        if (proxy.body) MarkDirty(*proxy.body);
    } else if (moved && proxy.body && &proxy.body->rigidBody->Owner() != &owner) {
        MarkDirty(*proxy.body); // a child moved against its body
    }
}

void PhysicsCore::SyncBody(BodyProxy& proxy) {
    RigidBody& rigidBody = *proxy.rigidBody;
    const Object& owner = rigidBody.Owner();
    const uint64_t stamp = owner.TransformStamp();
    // WriteBack stores the stamp of its own writes, so a different stamp means something else
    // moved the object. A kinematic body just gets the new pose in motion; Bullet reads it at the
    // next step and works out the velocity from the change.
    if (stamp != proxy.stamp) {
        proxy.stamp = stamp;
        proxy.motion.pose = PoseOf(owner);
        if (!proxy.kinematic) {
            // A teleport: the velocity stays.
            proxy.body->setWorldTransform(proxy.motion.pose);
            proxy.body->setInterpolationWorldTransform(proxy.motion.pose);
            proxy.body->activate(true);
        }
    }
    if (rigidBody.isKinematic != proxy.kinematic || rigidBody.mass != proxy.mass ||
        rigidBody.useGravity != proxy.useGravity || rigidBody.constraints != proxy.constraints ||
        owner.Layer() != proxy.layer)
        Configure(proxy);
}

// The colliders and bodies at or below the objects moved since the last call.
void PhysicsCore::GatherMoved() {
    const std::vector<Ref<Object>> moved = World::Get().TakeMovedObjects();
    // A moved object below another moved one is walked with that one's subtree.
    movedRoots_.clear();
    for (const Ref<Object>& ref : moved)
        if (const Object* object = ref.Get()) movedRoots_.push_back(object);
    // Sorted by address for the binary search alone. Sync later sorts what is gathered by creation
    // number, so addresses do not influence the order of work.
    std::sort(movedRoots_.begin(), movedRoots_.end());
    const auto belowAnother = [&](const Object& object) {
        for (const Object* up = object.Parent(); up != nullptr; up = up->Parent())
            if (std::binary_search(movedRoots_.begin(), movedRoots_.end(), up)) return true;
        return false;
    };
    for (const Ref<Object>& ref : moved) {
        Object* root = ref.Get();
        // With a parent and its child both moved, the child is skipped, because walking the
        // parent's subtree reaches it.
        if (root == nullptr || (moved.size() > 1 && belowAnother(*root))) continue;
        subtree_.clear();
        CollectPreOrder(*root, subtree_);
        for (Object* object : subtree_) {
            const auto found = byObject_.find(object);
            if (found == byObject_.end()) continue;
            const ObjectPhysics& physics = found->second;
            syncColliders_.insert(syncColliders_.end(), physics.colliders.begin(), physics.colliders.end());
            syncBodies_.insert(syncBodies_.end(), physics.bodies.begin(), physics.bodies.end());
        }
    }
}

void PhysicsCore::Sync(Poll poll) {
    // The order of the phases matters. Colliders that lost their body find the next one first.
    // Bodies are synced before compounds are rebuilt, so that motion holds the new pose, and
    // colliders before compounds, which take over their shapes and poses. The worlds are entered
    // last, once layer, trigger flag and body are settled.
    for (ColliderProxy* proxy : pendingResolve_) Attach(*proxy, FindBody(proxy->collider->Owner()));
    pendingResolve_.clear();
    syncColliders_.clear();
    syncBodies_.clear();
    GatherMoved();
    if (poll != Poll::None) {
        const auto changed = [](const ColliderProxy& proxy) {
            const Collider& collider = *proxy.collider;
            return collider.isTrigger != proxy.trigger || collider.Owner().Layer() != proxy.layer ||
                   !SameShape(collider.Shape(), proxy.form);
        };
        syncBodies_.insert(syncBodies_.end(), bodyList_.begin(), bodyList_.end());
        for (BodyProxy* body : bodyList_)
            for (ColliderProxy* proxy : body->attached)
                if (changed(*proxy)) syncColliders_.push_back(proxy);
        // Colliders without a body take turns, a fixed number per step (all of them when there
        // are fewer), so a level of thousands of still colliders costs no more per step than one
        // of a hundred.
        const size_t count = colliderList_.size();
        const size_t budget = poll == Poll::All ? count : std::min(count, kPollBudget);
        // With 100 colliders the steps cover 0-31, 32-63, 64-95, then 96-99 and 0-27 as the cursor
        // wraps. Colliders on bodies use up turns too, though they are passed over here because
        // the loop above has compared them. The cursor is checked before use, since the list may
        // have shrunk.
        for (size_t i = 0; i < budget; ++i) {
            if (pollCursor_ >= count) pollCursor_ = 0;
            ColliderProxy* proxy = colliderList_[pollCursor_++];
            if (proxy->body == nullptr && changed(*proxy)) syncColliders_.push_back(proxy);
        }
    }
    syncColliders_.insert(syncColliders_.end(), recent_.begin(), recent_.end());
    // Cleared together with the list, so that a later Changed can list the collider again.
    for (ColliderProxy* proxy : recent_) proxy->recent = false;
    recent_.clear();
    const auto byOrder = [](const auto* x, const auto* y) { return x->order < y->order; };
    if (syncBodies_.size() > 1) {
        std::sort(syncBodies_.begin(), syncBodies_.end(), byOrder);
        syncBodies_.erase(std::unique(syncBodies_.begin(), syncBodies_.end()), syncBodies_.end());
    }
    // A move, polling and Changed may list the same collider; sorting puts the repeats side by
    // side, where unique drops them.
    if (syncColliders_.size() > 1) {
        std::sort(syncColliders_.begin(), syncColliders_.end(), byOrder);
        syncColliders_.erase(std::unique(syncColliders_.begin(), syncColliders_.end()), syncColliders_.end());
    }
    for (BodyProxy* proxy : syncBodies_) SyncBody(*proxy);
    for (ColliderProxy* proxy : syncColliders_) SyncOne(*proxy);
    if (!dirtyBodies_.empty()) {
        std::sort(dirtyBodies_.begin(), dirtyBodies_.end(), byOrder);
        for (BodyProxy* proxy : dirtyBodies_)
            if (proxy->compoundDirty) RebuildCompound(*proxy);
        dirtyBodies_.clear();
    }
    FlushAdds();
}

void PhysicsCore::JointsBeforeStep(float dt) {
    (void)dt;
    for (JointProxy* proxy : joints_) {
        HingeJoint& joint = *proxy->joint;
        RigidBody* own = joint.Owner().GetComponent<RigidBody>();
        RigidBody* other = joint.connectedBody.Get();
        btRigidBody* a = own != nullptr && own->proxy_ ? own->proxy_->body.get() : nullptr;
        btRigidBody* b = other != nullptr && other->proxy_ ? other->proxy_->body.get() : nullptr;
        // A connected body that exists but is not in the world makes the joint wait. Passing it on
        // as null would hinge the joint to the world instead.
        if (a == nullptr || (other != nullptr && b == nullptr)) continue;
        // Axis and anchor are read here, when a constraint is first made or one of its bodies has
        // been replaced. Limits and spring are read again at each step.
        if (!proxy->constraint || proxy->a != a || proxy->b != b) {
            if (proxy->constraint) dynamics_.removeConstraint(proxy->constraint.get());
            const Vector3 axis = joint.axis.Length() > 0 ? joint.axis.Normalized() : Vector3(1, 0, 0);
            const Vector3 scaledAnchor = Vector3::Scale(joint.anchor, joint.Owner().LossyScale());
            if (b != nullptr) {
                // Pivot and axis go through world space into B's frame, so both sides agree at the
                // current pose and the hinge starts without a pull.
                const btTransform worldA = a->getWorldTransform();
                const btVector3 pivotWorld = worldA * ToBt(scaledAnchor);
                const btVector3 axisWorld = worldA.getBasis() * ToBt(axis);
                const btTransform inverseB = b->getWorldTransform().inverse();
                proxy->constraint = std::make_unique<btHingeConstraint>(
                    *a, *b, ToBt(scaledAnchor), inverseB * pivotWorld, ToBt(axis), inverseB.getBasis() * axisWorld);
            } else {
                proxy->constraint = std::make_unique<btHingeConstraint>(*a, ToBt(scaledAnchor), ToBt(axis));
            }
            proxy->a = a;
            proxy->b = b;
            // The true argument switches off collisions between the two linked bodies, which may
            // overlap at the hinge.
            dynamics_.addConstraint(proxy->constraint.get(), true);
        }
        btHingeConstraint& hinge = *proxy->constraint;
        constexpr float kRadians = 3.14159265358979f / 180.0f;
        if (joint.useLimits) hinge.setLimit(joint.minAngle * kRadians, joint.maxAngle * kRadians, 0.9f, 0.3f, 1.0f);
        else hinge.setLimit(1, -1); // lower above upper: free
        if (joint.useSpring) {
            float target = joint.targetPosition;
            if (joint.useLimits) target = std::clamp(target, joint.minAngle, joint.maxAngle);
            // Bullet keeps the hinge axis as the z axis of its frame in A. The frame's basis takes
            // it to the body, and the body's basis to the world.
            const btVector3 axisWorld = a->getWorldTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
            const float angle = hinge.getHingeAngle();
            const btVector3 relative = a->getAngularVelocity() - (b != nullptr ? b->getAngularVelocity() : btVector3(0, 0, 0));
            // The hinge angle grows as body A turns positively about its axis relative to B.
            const float rate = relative.dot(axisWorld);
            // The error is in radians although the fields are in degrees: at rest, spring 10,
            // target 90 and angle 0 give 10 * 1.571, a torque of about 15.7. The damper term works
            // against the turning rate.
            const float torque = joint.spring * (target * kRadians - angle) - joint.damper * rate;
            a->applyTorque(axisWorld * torque);
            if (b != nullptr) b->applyTorque(-axisWorld * torque);
            a->activate();
            if (b != nullptr) b->activate();
        }
    }
}

// The rope's distance limit, on the poses the simulation has just made (see Rope.h).
void PhysicsCore::RopesAfterStep(float dt) {
    for (RopeProxy* proxy : ropes_) {
        Rope& rope = *proxy->rope;
        const Object* anchor = rope.anchor.Get();
        RigidBody* target = rope.body.Get();
        BodyProxy* body = target != nullptr ? target->proxy_.get() : nullptr;
        if (anchor == nullptr || body == nullptr || body->kinematic || !body->inWorld) {
            // Forgetting the last position keeps the first step after a gap from reading the whole
            // distance as one huge anchor velocity.
            proxy->hasLast = false;
            continue;
        }
        if (!std::isfinite(rope.length) || !(rope.length >= 0)) {
            // Logged once per spell of bad values, as warned is reset when a valid length returns.
            if (!proxy->warned) Log::Error("{}: rope length {} is not a finite number >= 0", rope.Describe(), rope.length);
            proxy->warned = true;
            proxy->hasLast = false;
            continue;
        }
        proxy->warned = false;
        const btVector3 at = ToBt(anchor->Position());
        const btVector3 anchorVelocity = proxy->hasLast && dt > 0 ? (at - proxy->lastAnchor) / dt : btVector3(0, 0, 0);
        proxy->lastAnchor = at;
        proxy->hasLast = true;
        btRigidBody& rigid = *body->body;
        btTransform pose = rigid.getWorldTransform();
        const btVector3 offset = pose.getOrigin() - at;
        const float distance = offset.length();
        // A slack rope does nothing. Past this line distance is greater than a length >= 0, so the
        // division below is not by zero, and a NaN distance has been skipped too.
        if (!(distance > rope.length)) continue;
        const btVector3 direction = offset / distance;
        // Frozen axes stay where they are.
        const btVector3 correction = (at + direction * rope.length - pose.getOrigin()) * rigid.getLinearFactor();
        // With the anchor at the origin, length 4 and the body at (0, -5, 0), direction is (0, -1,
        // 0) and the correction (0, 1, 0) puts the body at (0, -4, 0).
        pose.setOrigin(pose.getOrigin() + correction);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        const btVector3 velocity = rigid.getLinearVelocity();
        const float outward = (velocity - anchorVelocity).dot(direction);
        // Takes away the speed that stretches the rope, measured against the anchor. In that
        // example, with a still anchor, velocity (1, -2, 0) has outward speed 2 and becomes (1, 0,
        // 0), so the swing goes on.
        if (outward > 0) rigid.setLinearVelocity(velocity - direction * outward * rigid.getLinearFactor());
        // WriteBack passes over sleeping bodies, so without this the correction might not reach
        // the object.
        rigid.activate(true);
    }
}

void PhysicsCore::Simulate() {
    // One fixed step. Sync comes first so Bullet starts from the scene as it is, joint torques and
    // drag next because they act on the coming step, and ropes before WriteBack so the objects
    // receive the corrected poses.
    const float dt = static_cast<float>(World::Get().fixedStep);
    Sync(Poll::Step);
    JointsBeforeStep(dt);
    for (BodyProxy* proxy : bodyList_) {
        if (proxy->kinematic || !proxy->inWorld) continue;
        RigidBody& rigidBody = *proxy->rigidBody;
        btRigidBody& body = *proxy->body;
        // Dividing slows the body but cannot reverse it, however large drag * dt is: drag 2 at a
        // step of 0.02 divides by 1.04, and drag 100 by 3.
        if (rigidBody.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rigidBody.drag * dt));
        if (rigidBody.angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() / (1 + rigidBody.angularDrag * dt));
    }
    // With 0 substeps Bullet advances by exactly dt in one go, without accumulating time or
    // interpolating.
    dynamics_.stepSimulation(dt, 0, dt);
    RopesAfterStep(dt);
    WriteBack();
    // The write-back marked the bodies' objects as moved; what it placed already is skipped
    // by its stamp, what hangs below them (other bodies, loose colliders) follows now.
    Sync();
}

void PhysicsCore::WriteBack() {
    for (BodyProxy* proxy : bodyList_) {
        // A kinematic body takes its pose from the object, not the other way round, and a sleeping
        // body has not moved.
        if (proxy->kinematic || !proxy->inWorld || !proxy->body->isActive()) continue;
        const btTransform& pose = proxy->body->getWorldTransform();
        Object& owner = proxy->rigidBody->Owner();
        owner.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Stored after the write, so that SyncBody does not take the body's own motion for a
        // teleport.
        proxy->stamp = owner.TransformStamp();
        proxy->motion.pose = pose;
        for (ColliderProxy* collider : proxy->attached) {
            // A collider on the body's object reuses the simulated pose; one on a child has to
            // read its own object, which moved with the parent.
            if (&collider->collider->Owner() == &owner) PlaceProxy(*collider, pose);
            else PlaceProxy(*collider);
            collider->stamp = collider->collider->Owner().TransformStamp();
        }
    }
}

// Whether two colliders overlap or touch. Convex pairs take one GJK distance (no penetration
// depth, no contact manifold: a trigger only needs yes or no); a mesh takes Bullet's full test.
bool PhysicsCore::Touching(ColliderProxy& a, ColliderProxy& b) {
    // Two spheres of radius 0.5 with centres 1.00005 apart measure 1.00005 between their cores.
    // Less both margins that is 0.00005, within kTouch, so they touch. With centres 1.01 apart the
    // gap is 0.01 and they do not.
    if (a.shape->isConvex() && b.shape->isConvex()) {
        const auto* shapeA = static_cast<const btConvexShape*>(a.shape.get());
        const auto* shapeB = static_cast<const btConvexShape*>(b.shape.get());
        btGjkEpaSolver2::sResults result;
        btVector3 guess = b.pose.getOrigin() - a.pose.getOrigin();
        // The search needs a starting direction, and coinciding centres would give none.
        if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
        // Without margins GJK measures the shapes' cores (a sphere's centre, a capsule's segment).
        if (btGjkEpaSolver2::Distance(shapeA, a.pose, shapeB, b.pose, guess, result))
            return result.distance - shapeA->getMargin() - shapeB->getMargin() <= kTouch;
        // Here even the cores overlap. If GJK failed for another reason, the full test below
        // decides.
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    struct Near : btCollisionWorld::ContactResultCallback {
        bool touching = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (point.getDistance() <= kTouch) touching = true;
            return 0;
        }
    } near;
    colliders_.contactPairTest(&a.object, &b.object, near);
    return near.touching;
}

void PhysicsCore::Contacts() {
    // Pairs come from the boxes already in the broadphase and are not refreshed here, so this
    // relies on Place having updated them during the last Sync.
    colliders_.computeOverlappingPairs();
    std::vector<Pair> now;
    btBroadphasePairArray& pairs = colliders_.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        auto* a = static_cast<ColliderProxy*>(ObjectOf(pair.m_pProxy0)->getUserPointer());
        auto* b = static_cast<ColliderProxy*>(ObjectOf(pair.m_pProxy1)->getUserPointer());
        if (a == nullptr || b == nullptr || !a->shape || !b->shape || !Touching(*a, *b)) continue;
        if (a->order > b->order) std::swap(a, b);
        now.push_back({a->order, b->order, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
    }
    // Bullet's pair order has nothing to do with creation. Sorting makes the callbacks come in a
    // repeatable order and lets the merge below walk both lists once.
    std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    std::vector<Pair> exits, enters, stays;
    size_t i = 0, j = 0;
    const auto before = [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    // With touching_ {(1,4), (2,3)} and now {(2,3), (2,5)}: (1,4) is in the old list alone and
    // exits, (2,3) is in both and stays, and (2,5) is in the new list alone and enters.
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && before(touching_[i], now[j]))) exits.push_back(touching_[i++]);
        else if (i == touching_.size() || before(now[j], touching_[i])) enters.push_back(now[j++]);
        else {
            stays.push_back(now[j++]);
            ++i;
        }
    }
    // Replaced before the callbacks run, because a callback may disable a collider and Remove then
    // erases its pairs from touching_. Storing the list afterwards would bring them back.
    touching_ = std::move(now);
    const auto deliver = [&](const std::vector<Pair>& list, Callback kind) {
        for (const Pair& pair : list) {
            Collider* a = pair.a.Get();
            Collider* b = pair.b.Get();
            if (a == nullptr || b == nullptr) continue;
            Deliver(kind, *a, *b);
            // The first callback may have destroyed either collider, so the refs are asked again.
            a = pair.a.Get();
            b = pair.b.Get();
            if (a == nullptr || b == nullptr) continue;
            Deliver(kind, *b, *a);
        }
    };
    deliver(exits, Callback::TriggerExit);
    deliver(enters, Callback::TriggerEnter);
    deliver(stays, Callback::TriggerStay);
}

void PhysicsCore::Deliver(Callback kind, Collider& self, Collider& other) {
    // Calls the components on the collider's object and, when its body sits on another object,
    // those there as well. The targets are gathered as refs beforehand, because a callback may add
    // or destroy components while the list is worked through.
    Ref<Collider> selfRef(self), otherRef(other);
    Object* bodyObject = self.proxy_ && self.proxy_->body ? &self.proxy_->body->rigidBody->Owner() : nullptr;
    std::vector<Ref<Component>> targets;
    // Without this, a body on the collider's own object would have its components called twice.
    if (bodyObject == &self.Owner()) bodyObject = nullptr;
    for (Object* object : {&self.Owner(), bodyObject}) {
        if (object == nullptr) continue;
        for (size_t i = 0; i < object->ComponentCount(); ++i) targets.emplace_back(&object->ComponentAt(i));
    }
    const char* name = kind == Callback::TriggerEnter ? "OnTriggerEnter"
                       : kind == Callback::TriggerStay ? "OnTriggerStay" : "OnTriggerExit";
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (component == nullptr || !component->IsActiveAndEnabled() || !component->Type().Overrides(kind)) continue;
        if (otherRef == nullptr) return;
        try {
            if (kind == Callback::TriggerEnter) component->OnTriggerEnter(*otherRef.Get());
            else if (kind == Callback::TriggerStay) component->OnTriggerStay(*otherRef.Get());
            else component->OnTriggerExit(*otherRef.Get());
        } catch (...) {
            // Caught per component, so one that throws does not keep the others from being called.
            World::Get().LogException(component, name, std::current_exception());
        }
    }
}

// --- queries --------------------------------------------------------------------------------

namespace {

bool UseTriggers(QueryTriggers triggers, bool hitTriggers) {
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && hitTriggers);
}

// Replaces Bullet's group test with the layer mask and trigger flag. A refused collider does not
// stop the ray, so the nearest accepted one behind it is still found.
struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, LayerMask mask_, bool triggers_)
        : ClosestRayResultCallback(from, to), mask(mask_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* collider = static_cast<const ColliderProxy*>(ObjectOf(proxy)->getUserPointer());
        return collider != nullptr && mask.Contains(collider->layer) && (triggers || !collider->trigger);
    }
    LayerMask mask;
    bool triggers;
};

// Direction and length of a ray, or false when it cannot hit anything.
bool PrepareRay(Vector3 origin, Vector3 direction, float maxDistance, Vector3& unit, float& length) {
    if (!Finite(origin)) throw ArgumentError("a ray cast needs a finite origin");
    if (std::isnan(maxDistance)) throw ArgumentError("a ray cast needs a maximum distance, not NaN");
    const float magnitude = direction.Length();
    // No direction or no distance to cover is an ordinary miss, whereas a bad origin or a NaN
    // distance throws. The tests are negated so that a NaN magnitude counts as a miss.
    if (!Finite(direction) || !(magnitude > 0) || !(maxDistance > 0)) return false;
    // Direction (0, 0, 5) with maxDistance 10 gives unit (0, 0, 1) and length 10, so distances are
    // in world units whatever the length of the direction.
    unit = direction / magnitude;
    length = std::min(maxDistance, kRayCap);
    return true;
}

// Call after hasHit() has returned true, since there is no collision object to read otherwise.
// Bullet gives the hit as a fraction of the ray: 0.25 of a length of 40 is a distance of 10.
void FillHit(const btCollisionWorld::ClosestRayResultCallback& result, float length, RaycastHit& hit) {
    const auto* proxy = static_cast<const ColliderProxy*>(result.m_collisionObject->getUserPointer());
    hit.point = FromBt(result.m_hitPointWorld);
    hit.normal = FromBt(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = proxy->collider;
}

} // namespace

bool PhysicsCore::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                          QueryTriggers triggers) {
    // Cleared before the early returns, so a miss leaves no earlier hit behind.
    hit = RaycastHit();
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return false;
    Sync();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayFilter result(from, to, mask, UseTriggers(triggers, hitTriggers));
    colliders_.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    FillHit(result, length, hit);
    return true;
}

bool PhysicsCore::RaycastOne(ColliderProxy& proxy, Vector3 origin, Vector3 direction, RaycastHit& hit,
                             float maxDistance) {
    hit = RaycastHit();
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return false;
    // Updates this one collider and tests its shape directly, which works even while its object is
    // still queued for the collider world. No layer mask applies.
    SyncOne(proxy);
    if (!proxy.shape) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &proxy.object, proxy.shape.get(),
                                    proxy.pose, result);
    if (!result.hasHit()) return false;
    FillHit(result, length, hit);
    return true;
}

std::vector<Collider*> PhysicsCore::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0)
        throw ArgumentError(fmt::format("an overlap sphere needs a finite centre and radius >= 0, not r={}", radius));
    Sync();
    struct Collect : btCollisionWorld::ContactResultCallback {
        LayerMask mask;
        bool triggers = false;
        std::vector<ColliderProxy*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* collider = static_cast<const ColliderProxy*>(ObjectOf(proxy)->getUserPointer());
            return collider != nullptr && mask.Contains(collider->layer) && (triggers || !collider->trigger);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > kTouch) return 0;
            // The collider may be on either side of the contact. The probe has no user pointer, so
            // its side is skipped.
            for (const btCollisionObjectWrapper* side : {a, b}) {
                if (auto* proxy = static_cast<ColliderProxy*>(side->getCollisionObject()->getUserPointer()))
                    found.push_back(proxy);
            }
            return 0;
        }
    } collect;
    collect.mask = mask;
    collect.triggers = UseTriggers(triggers, hitTriggers);
    btSphereShape sphere(radius);
    // The probe is not added to the world; contactTest takes it from the stack as it is.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    colliders_.contactTest(&probe, collect);
    std::sort(collect.found.begin(), collect.found.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
    // A shape may report several contact points, a mesh for instance from several triangles, so
    // the sorted list can hold repeats.
    collect.found.erase(std::unique(collect.found.begin(), collect.found.end()), collect.found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(collect.found.size());
    for (ColliderProxy* proxy : collect.found) colliders.push_back(proxy->collider);
    return colliders;
}

// --- character controller -------------------------------------------------------------------

namespace {

// The nearest solid collider the capsule would touch, ignoring its own object's colliders and
// surfaces it moves away from (so it can always leave what it touches).
struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
    SweepFilter(const PhysicsCore& core_, const Object& self_, btVector3 direction_)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), core(core_), self(self_),
          direction(direction_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* collider = static_cast<const ColliderProxy*>(ObjectOf(proxy)->getUserPointer());
        // The sweep does not go through the broadphase pair filter, so the collision matrix has to
        // be asked here.
        if (collider == nullptr || collider->trigger || !core.LayersCollide(self.Layer(), collider->layer)) return false;
        // Walking up from the other collider leaves out those on the controller's children too, so
        // it is not stopped by what is attached to it.
        for (const Object* at = &collider->collider->Owner(); at != nullptr; at = at->Parent())
            if (at == &self) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The normal points from the obstacle to the capsule, so 0 or more means moving along the
        // surface or away from it. Returning the current fraction keeps the best hit found so far.
        if (normal.dot(direction) >= 0) return m_closestHitFraction;
        ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        m_hitNormalWorld = normal;
        return result.m_hitFraction;
    }
    const PhysicsCore& core;
    const Object& self;
    btVector3 direction;
};

} // namespace

bool PhysicsCore::Move(CharacterController& controller, Vector3 motion) {
    Object& owner = controller.Owner();
    // Brings the obstacles and the controller's own pose up to date. Without it, a second move
    // before the next step would start from the old pose.
    Sync();
    ColliderProxy* proxy = controller.proxy_.get();
    // A disabled controller has no proxy, so nothing blocks it and it does not count as grounded.
    if (proxy == nullptr || !proxy->shape || !proxy->shape->isConvex()) {
        owner.SetPosition(owner.Position() + motion);
        return false;
    }
    const auto* shape = static_cast<const btConvexShape*>(proxy->shape.get());
    const btMatrix3x3 basis = proxy->pose.getBasis();
    // The sweeps work on the capsule's centre; this offset from the object's position is taken off
    // again at the end.
    const btVector3 offset = proxy->pose.getOrigin() - ToBt(owner.Position());
    // Kept at 1e-4 or more, so that the capsule is set off from the surface even with a skinWidth
    // of 0.
    const float skin = std::max(controller.skinWidth, 1e-4f);
    // The normal's y is the cosine of the slope. A limit of 45 degrees gives 0.707, so a normal
    // with y 0.8 (about 37 degrees) is ground and one with 0.5 (60 degrees) is not.
    const float groundCos = std::cos(controller.slopeLimit * 3.14159265358979f / 180.0f);
    btVector3 position = proxy->pose.getOrigin();
    bool grounded = false;
    // Moves the capsule by delta or up to what it hits; returns the normal hit or zero.
    const auto sweep = [&](btVector3& from, const btVector3& delta) -> btVector3 {
        const float length = delta.length();
        if (length < 1e-6f) return btVector3(0, 0, 0);
        SweepFilter result(*this, owner, delta / length);
        colliders_.convexSweepTest(shape, btTransform(basis, from), btTransform(basis, from + delta), result);
        if (!result.hasHit()) {
            from += delta;
            return btVector3(0, 0, 0);
        }
        // Up to the contact, then skin away from the surface.
        from += delta * result.m_closestHitFraction + result.m_hitNormalWorld * skin;
        return result.m_hitNormalWorld;
    };
    btVector3 remaining = ToBt(motion);
    // Motion (3, 0, 1) meets a wall with normal (-1, 0, 0) at fraction 0.5, with skin 0.01 and no
    // step to climb. The capsule moves (1.49, 0, 0.5), the rest is (1.51, 0, 0.5), and without its
    // part into the wall (0, 0, 0.5) is left for the next pass.
    for (int pass = 0; pass < 5 && remaining.length2() > 1e-12f; ++pass) {
        const btVector3 start = position;
        btVector3 normal = sweep(position, remaining);
        // Nothing was hit, so the whole remaining motion has been made.
        if (normal.isZero()) break;
        const bool ground = normal.y() >= groundCos;
        grounded = grounded || ground;
        const btVector3 done = position - start;
        btVector3 rest = remaining - done;
        const btVector3 across(rest.x(), 0, rest.z());
        if (!ground && controller.stepOffset > 0 && across.length2() > 1e-12f) {
            // Up by the step offset, across unblocked, down onto ground: a step climbed.
            btVector3 trial = position;
            sweep(trial, btVector3(0, controller.stepOffset, 0));
            // The height really gained, as a ceiling may have stopped the rise early; the way down
            // has to match it.
            const float raised = trial.y() - position.y();
            // trial is a copy, so an attempt that is blocked on the way across, or does not come
            // down on ground, leaves position untouched and sliding goes on below.
            if (sweep(trial, across).isZero()) {
                const btVector3 floor = sweep(trial, btVector3(0, -(raised + skin), 0));
                if (!floor.isZero() && floor.y() >= groundCos) {
                    position = trial;
                    grounded = true;
                    break;
                }
            }
        }
        if (!ground) {
            // A steep surface is a wall: slide along it, never up it.
            const btVector3 flat(normal.x(), 0, normal.z());
            // Flattening turns a steep slope into an upright wall: (0.9, 0.436, 0) becomes (1, 0,
            // 0). A flat ceiling's normal (0, -1, 0) has no horizontal part and is used as it is.
            if (flat.length2() > 1e-12f) normal = flat.normalized();
        }
        // The dot product is negative when the rest points into the surface, and just that part is
        // removed.
        rest -= normal * std::min(0.0f, rest.dot(normal));
        remaining = rest;
    }
    // The proxy keeps its old pose here; the next Sync finds the object among the moved ones and
    // brings the capsule along.
    owner.SetPosition(FromBt(position - offset));
    return grounded;
}

} // namespace detail

// --- component and facade entry points --------------------------------------------------------

using detail::PhysicsCore;

Collider::Collider() : order_(detail::NextOrder()) {}
Collider::~Collider() {
    // With the engine gone there is no core left to unregister from, and the proxy is simply freed
    // with the component.
    if (proxy_ && Engine::Exists()) PhysicsCore::Get().Remove(*this);
}
void Collider::OnEnable() { PhysicsCore::Get().Add(*this); }
void Collider::OnDisable() { PhysicsCore::Get().Remove(*this); }
void Collider::FieldsChanged() {
    if (proxy_) PhysicsCore::Get().Changed(*this);
}

Bounds Collider::GetBounds() const {
    if (!proxy_) return Bounds();
    // Updating this one collider is enough, as the box is computed from its shape and pose without
    // asking the world.
    PhysicsCore::Get().SyncOne(*proxy_);
    if (!proxy_->shape) return Bounds();
    btVector3 min, max;
    proxy_->shape->getAabb(proxy_->pose, min, max);
    return Bounds(detail::FromBt((min + max) * 0.5f), detail::FromBt(max - min));
}

RigidBody* Collider::AttachedRigidBody() const {
    if (!proxy_) return nullptr;
    PhysicsCore& core = PhysicsCore::Get();
    core.SyncOne(*proxy_);
    return proxy_->body ? proxy_->body->rigidBody : nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
    if (!proxy_) {
        hit = RaycastHit();
        return false;
    }
    return PhysicsCore::Get().RaycastOne(*proxy_, origin, direction, hit, maxDistance);
}

RigidBody::RigidBody() : order_(detail::NextOrder()) {}
RigidBody::~RigidBody() {
    if (proxy_ && Engine::Exists()) PhysicsCore::Get().Remove(*this);
}
void RigidBody::OnEnable() { PhysicsCore::Get().Add(*this); }
void RigidBody::OnDisable() { PhysicsCore::Get().Remove(*this); }

namespace {
void RequireFinite(const RigidBody& body, Vector3 value, const char* what) {
    if (!detail::Finite(value))
        throw ArgumentError(fmt::format("{}: {} ({}, {}, {}) is not finite", body.Describe(), what, value.x, value.y, value.z));
}
} // namespace

// Bullet holds the velocity while the body is in the world; velocity_ answers when it is not.
Vector3 RigidBody::Velocity() const { return proxy_ ? detail::FromBt(proxy_->body->getLinearVelocity()) : velocity_; }
void RigidBody::SetVelocity(Vector3 velocity) {
    RequireFinite(*this, velocity, "velocity");
    velocity_ = velocity;
    // A kinematic body takes its velocity from its movement, so the value is stored in velocity_
    // and not passed to Bullet.
    if (!proxy_ || proxy_->kinematic) return;
    proxy_->body->setLinearVelocity(detail::ToBt(velocity));
    proxy_->body->activate(true);
}
Vector3 RigidBody::AngularVelocity() const {
    return proxy_ ? detail::FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}
void RigidBody::SetAngularVelocity(Vector3 velocity) {
    RequireFinite(*this, velocity, "angular velocity");
    angularVelocity_ = velocity;
    if (!proxy_ || proxy_->kinematic) return;
    proxy_->body->setAngularVelocity(detail::ToBt(velocity));
    proxy_->body->activate(true);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    RequireFinite(*this, force, "force");
    if (!proxy_ || proxy_->kinematic) return;
    btRigidBody& body = *proxy_->body;
    // Frozen axes are cleared here because VelocityChange sets the velocity directly, past
    // Bullet's own factor.
    const btVector3 value = detail::ToBt(force) * body.getLinearFactor();
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(value); break;
    // An acceleration of 3 on a mass of 2 is a force of 6. Force and Acceleration act over the
    // next step, while the two modes below change the velocity at once.
    case ForceMode::Acceleration: body.applyCentralForce(value * mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(value); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + value); break;
    }
    body.activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    RequireFinite(*this, torque, "torque");
    if (!proxy_ || proxy_->kinematic) return;
    btRigidBody& body = *proxy_->body;
    const btVector3 value = detail::ToBt(torque);
    // Inertia in world space, for the modes given as angular acceleration.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 local = body.getLocalInertia();
    // The local inertia is diagonal in the body's own axes. Rotating it as R * I * transpose(R)
    // gives the inertia in world axes, in which the torque is given.
    const btMatrix3x3 inertia = basis.scaled(local) * basis.transpose();
    switch (mode) {
    case ForceMode::Force: body.applyTorque(value); break;
    case ForceMode::Acceleration: body.applyTorque(inertia * value); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(value); break;
    case ForceMode::VelocityChange:
        // Written directly, so frozen axes have to be multiplied out here; the other modes go
        // through Bullet's angular factor.
        body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() {
    if (proxy_ && Engine::Exists()) PhysicsCore::Get().Remove(*this);
}
void HingeJoint::OnEnable() { PhysicsCore::Get().Add(*this); }
void HingeJoint::OnDisable() { PhysicsCore::Get().Remove(*this); }
float HingeJoint::Angle() const {
    return proxy_ && proxy_->constraint ? proxy_->constraint->getHingeAngle() * 180.0f / 3.14159265358979f : 0.0f;
}

Rope::Rope() = default;
Rope::~Rope() {
    if (proxy_ && Engine::Exists()) PhysicsCore::Get().Remove(*this);
}
void Rope::OnEnable() { PhysicsCore::Get().Add(*this); }
void Rope::OnDisable() { PhysicsCore::Get().Remove(*this); }

void CharacterController::Move(Vector3 motion) {
    if (!detail::Finite(motion))
        throw ArgumentError(fmt::format("{}: motion ({}, {}, {}) is not finite", Describe(), motion.x, motion.y, motion.z));
    // Kept because IsGrounded answers for this move until the next one; a motion that throws above
    // leaves the earlier answer.
    grounded_ = PhysicsCore::Get().Move(*this, motion);
}

// Asks for the collider's body at the time of the call, not of the hit. The hit holds a plain
// pointer, so it must not be used once the collider is destroyed.
RigidBody* RaycastHit::Body() const { return collider != nullptr ? collider->AttachedRigidBody() : nullptr; }
Object* RaycastHit::Transform() const { return collider != nullptr ? &collider->Owner() : nullptr; }

Vector3 Physics::Gravity() { return PhysicsCore::Get().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsCore::Get().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return PhysicsCore::Get().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsCore::Get().hitTriggers = hit; }
bool Physics::LayersCollide(int a, int b) { return PhysicsCore::Get().LayersCollide(a, b); }
// The sense turns round here: ignoring a pair means clearing its collide bit.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsCore::Get().SetCollision(a, b, !ignore); }
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return PhysicsCore::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return PhysicsCore::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    return PhysicsCore::Get().OverlapSphere(center, radius, mask, triggers);
}
void Physics::SyncTransforms() { PhysicsCore::Get().Sync(PhysicsCore::Poll::All); }

} // namespace engine
