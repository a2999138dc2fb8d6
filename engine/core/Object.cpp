/*
 * Keeps scene objects in a tree and derives their world placement from local values. An object is
 * owned by its parent's children_ or, for a root, by its scene's roots_, so moving it means
 * handing a unique_ptr from one list to another. World position, rotation and scale are not stored
 * but worked out by walking up the parents. Setters write local values and then call Touch, which
 * takes a new stamp from a counter shared by all objects and reports the move to the world.
 * Activation, destruction and component attachment are passed on to detail::World.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {

uint64_t& StampCounter() {
    static uint64_t stamp = 0;
    return stamp;
}

// Increments first, so handed-out stamps start at 1 and 0 remains the value of an object never
// touched.
uint64_t NextStamp() { return ++StampCounter(); }

} // namespace

Object& Object::Create(std::string name, Object* parent) {
    detail::World& world = detail::World::Get();
    return world.NewObject(std::move(name), parent, nullptr);
}

Object::~Object() = default;

std::string Object::Path() const {
    if (parent_ == nullptr) return name_;
    return parent_->Path() + "/" + name_;
}

// Compares with the object's own flag, not with the state in the hierarchy, so repeating a value
// does nothing even under an inactive ancestor. The flag is stored first because RefreshActive
// receives only the object.
void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    detail::World::Get().RefreshActive(*this);
}

// Affects this object alone; children keep their layers. It calls MarkMoved rather than Touch
// because the placement, and so TransformStamp, has not changed.
void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentError(fmt::format("layer {} of '{}' is outside 0-31", layer, Path()));
    if (layer_ == layer) return;
    layer_ = layer;
    MarkMoved(); // physics re-reads what moved, and a layer decides what collides
}

// Moves the whole tree, starting from the root, because a scene's list owns only roots. Calling it
// on a child therefore keeps its ancestors and siblings too.
void Object::KeepAcrossLoads() {
    detail::World& world = detail::World::Get();
    Object& root = Root();
    if (root.scene_ == world.keptScene.get()) return;
    Scene* from = root.scene_;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == from->roots_.end()) return;
    // Ownership must leave the list before the erase, which would otherwise delete the tree. The
    // `root` reference stays valid since only the pointer moves, not the object.
    std::unique_ptr<Object> owned = std::move(*it);
    from->roots_.erase(it);
    world.keptScene->roots_.push_back(std::move(owned));
    root.SetSceneRecursive(world.keptScene.get());
}

// Every object stores its scene itself, so the whole subtree has to be rewritten when a root
// changes scene.
void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Object::Destroy() {
    if (destroying_ || destroyQueued_) return;
    // The flag keeps a second call from queueing the object twice.
    destroyQueued_ = true;
    detail::World::Get().destroyQueue.emplace_back(this);
}

// Stores an absolute due time: at game time 10, a delay of 2.5 gives 12.5. It leaves
// destroyQueued_ alone, so a plain Destroy can still come first, and the entry holds a Ref because
// the object may be gone by then.
void Object::Destroy(double seconds) {
    if (destroying_) return;
    detail::World& world = detail::World::Get();
    world.delayedDestroys.emplace_back(world.gameTime + seconds, Ref<Object>(this));
}

void Object::DestroyImmediate() { detail::World::Get().DestroyNow(*this); }

Object& Object::Root() {
    Object* object = this;
    while (object->parent_ != nullptr) object = object->parent_;
    return *object;
}

Object& Object::Child(size_t index) const {
    // The index is unsigned, so a negative argument arrives as a huge value and is refused here as
    // well.
    if (index >= children_.size())
        throw ArgumentError(fmt::format("child index {} of '{}' is out of range (it has {})", index, Path(),
                                        children_.size()));
    return *children_[index];
}

Object* Object::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

// The walk starts at the object itself, so an object counts as its own child. SetParent relies on
// this to refuse an object as its own parent.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (object == &ancestor) return true;
    }
    return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    // Setting the same parent again only moves the object to the end of the list. A root given
    // nullptr takes the full path below, which also ends with it last.
    if (parent == parent_ && parent != nullptr) {
        SetAsLastSibling();
        return;
    }
    // A cycle would make the loop in Root endless and the recursion in Path bottomless. The check
    // comes before any change, so a throw leaves the tree as it was.
    if (parent != nullptr && parent->IsChildOf(*this))
        throw ArgumentError(fmt::format("'{}' cannot become a child of its own descendant '{}'", Path(), parent->Path()));

    // These walk the parent chain, so they have to be read while parent_ is still the old one.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    std::vector<std::unique_ptr<Object>>& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == this; });
    // Takes ownership before the erase; erasing a filled slot would destroy this very object.
    std::unique_ptr<Object> owned = std::move(*it);
    from.erase(it);

    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
        if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
    } else {
        scene_->roots_.push_back(std::move(owned));
    }

    if (keepWorld) {
        if (parent != nullptr) {
            // Divides axis by axis: a world scale of 6 under a parent scale of 2 becomes a local
            // 3, and a parent axis of 0 gives 0 instead of a division by zero. LossyScale ignores
            // rotation, so under a rotated, unevenly scaled parent the visible shape may still
            // change.
            const Vector3 parentScale = parent->LossyScale();
            localPosition_ = parent->InverseTransformPoint(position);
            localRotation_ = Quaternion::Inverse(parent->Rotation()) * rotation;
            localScale_ = Vector3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                                  parentScale.y != 0 ? scale.y / parentScale.y : 0,
                                  parentScale.z != 0 ? scale.z / parentScale.z : 0);
        } else {
            localPosition_ = position;
            localRotation_ = rotation;
            localScale_ = scale;
        }
    }
    // The fresh stamp exceeds all earlier ones, so TransformStamp changes even if the new
    // ancestors were last touched long ago.
    Touch();
    // The new ancestors may differ in activity from the old ones.
    detail::World::Get().RefreshActive(*this);
}

int Object::SiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, counted after removal. In A B C D, moving A to 2 first leaves B
// C D and then gives B C A D. Values outside the list are clamped, so 99 means last.
void Object::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const int current = SiblingIndex();
    const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == target) return;
    std::unique_ptr<Object> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(owned));
}

void Object::SetAsLastSibling() {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Component& Object::ComponentAt(size_t index) const {
    if (index >= components_.size())
        throw ArgumentError(fmt::format("component index {} of '{}' is out of range (it has {})", index, Path(),
                                        components_.size()));
    return *components_[index];
}

Component& Object::AddComponent(const TypeInfo& type) {
    if (type.Category() != TypeCategory::Component)
        throw ArgumentError(fmt::format("{} is not a component type", type.FullName()));
    std::unique_ptr<Component> component = type.CreateComponent();
    // The reference is taken before the move, after which `component` is empty.
    Component& added = *component;
    detail::World::Get().Attach(*this, std::move(component));
    return added;
}

// --- transform ---------------------------------------------------------------------------------

void Object::Touch() {
    // Children are not visited: they pick up the new stamp through the maximum taken in
    // TransformStamp. Only this object is listed as moved.
    stamp_ = NextStamp();
    MarkMoved();
}

// moved_ limits the object to one entry in the list however often it moves. It stays false while
// there is no world or tracking is off, so the first move after tracking starts is still listed.
void Object::MarkMoved() {
    if (!moved_) {
        detail::World* world = detail::World::TryGet();
        if (world != nullptr && world->trackMoves) {
            moved_ = true;
            world->movedObjects.emplace_back(this);
        }
    }
}

// The result is the newest stamp on the path to the root. With 4 here and 7 on the parent it is 7;
// once this object is touched at 9 it is 9.
uint64_t Object::TransformStamp() const {
    // Every change anywhere moves the counter on, so a stamp worked out since the last change
    // still holds; siblings then share their parent's.
    const uint64_t now = StampCounter();
    if (stampSeenAt_ == now) return stampSeen_;
    uint64_t stamp = stamp_;
    if (parent_ != nullptr) stamp = std::max(stamp, parent_->TransformStamp());
    stampSeen_ = stamp;
    stampSeenAt_ = now;
    return stamp;
}

// Advances the counter without stamping an object, so no cached result matches it any more and
// each is worked out again on its next read.
void Object::ForgetTransformStamps() { NextStamp(); }

void Object::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Touch();
}

void Object::SetLocalRotation(Quaternion rotation) {
    // Matrix4x4::TRS expects a unit quaternion, and normalizing here also stops repeated Rotate
    // calls from accumulating drift.
    localRotation_ = rotation.Normalized();
    Touch();
}

void Object::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Touch();
}

void Object::ResetLocal() {
    localPosition_ = Vector3::Zero();
    localRotation_ = Quaternion::Identity();
    localScale_ = Vector3::One();
    Touch();
}

// Rebuilt along the whole parent chain on each call. The parent's matrix stands on the left
// because the local placement applies first.
Matrix4x4 Object::LocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ != nullptr ? parent_->LocalToWorld() * local : local;
}

// A root with a scale of 0 on an axis gets the zero matrix, whereas InverseTransformPoint zeroes
// just that axis.
Matrix4x4 Object::WorldToLocal() const { return Matrix4x4::Inverse(LocalToWorld()); }

Vector3 Object::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Where a parent's scale is 0 on an axis, the local value becomes 0 and the requested position
// cannot be reached along it.
void Object::SetPosition(Vector3 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Object::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Object::SetRotation(Quaternion rotation) {
    // Removes the parent's rotation from the left, the reverse of Rotation. With the parent at 90
    // degrees about y and 120 wanted about y, the local rotation is 30.
    localRotation_ = parent_ != nullptr ? (Quaternion::Inverse(parent_->Rotation()) * rotation).Normalized()
                                        : rotation.Normalized();
    Touch();
}

void Object::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Object::LossyScale() const {
    Vector3 scale = localScale_;
    for (const Object* object = parent_; object != nullptr; object = object->parent_)
        scale = Vector3::Scale(scale, object->localScale_);
    return scale;
}

void Object::Translate(Vector3 offset, Space space) {
    // TransformDirection rotates without scaling, so a Self offset is in world units: an object
    // scaled by 5 still moves 1 for an offset of length 1.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Object::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Object::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Object::LookAt(Vector3 point, Vector3 worldUp) {
    const Vector3 forward = point - Position();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    if (forward.SquaredLength() == 0) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

// Scales, rotates and offsets at each level, from this object up to the root. With scale 2, no
// rotation and position (10, 0, 0), a root takes x = 1 to 2 and then 12.
Vector3 Object::TransformPoint(Vector3 local) const {
    Vector3 point = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    return parent_ != nullptr ? parent_->TransformPoint(point) : point;
}

// Undoes the levels from the root down, and within each the offset, then rotation, then scale, so
// 12 in that example returns to 2 and then 1. An axis scaled by 0 has lost its value and yields 0.
Vector3 Object::InverseTransformPoint(Vector3 world) const {
    Vector3 point = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    point = Quaternion::Inverse(localRotation_) * (point - localPosition_);
    return Vector3(localScale_.x != 0 ? point.x / localScale_.x : 0, localScale_.y != 0 ? point.y / localScale_.y : 0,
                   localScale_.z != 0 ? point.z / localScale_.z : 0);
}

Vector3 Object::TransformDirection(Vector3 local) const { return Rotation() * local; }

Vector3 Object::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

} // namespace engine
