#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
namespace detail {
class World;
struct ObjectBuilder;
}

// Which axes Translate and Rotate use.
enum class Space { Self, World };

// Whether a lookup also visits inactive objects.
enum class Include { ActiveOnly, Inactive };

// A scene object: a name, an active flag, a tag, a layer, a transform, ordered children and
// components. Its scene owns it (through its parent, for children); code keeps a Ref<Object>,
// never a pointer, across frames.
class Object final : public detail::RefTarget {
public:
    // A new empty object, active, at the origin: a root of the active scene, or a child of
    // `parent` with identity local placement.
    static Object& Create(std::string name, Object* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Leaf", for messages.
    std::string Path() const;

    // --- activation --------------------------------------------------------------------------
    bool IsActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and its scene activated.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables every enabled component below (OnDisable in pre-order) and stops
    // their sequences; activating enables them again and runs creations that waited.
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // A layer index 0-31; names come from Layers.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Scene& GetScene() const { return *scene_; }
    // Keeps this object's root hierarchy across single-mode scene loads.
    void KeepAcrossLoads();

    // --- destruction -------------------------------------------------------------------------
    // At the end of the frame; until then the object and its children still count and read.
    void Destroy();
    // After `seconds` of game time, at the end of that frame.
    void Destroy(double seconds);
    // At once: OnDisable, then OnDestroy of every created component, parents before children.
    void DestroyImmediate();

    // --- hierarchy ---------------------------------------------------------------------------
    Object* Parent() const { return parent_; }
    Object& Root();
    size_t ChildCount() const { return children_.size(); }
    // ArgumentError when the index is out of range.
    Object& Child(size_t index) const;
    // The first direct child of that name, or nullptr.
    Object* FindChild(std::string_view name) const;
    bool IsChildOf(const Object& ancestor) const;

    // Moves the object under `parent` (nullptr: a root of its scene) as the last child. By
    // default the world placement is kept; with keepWorld false the local values are.
    void SetParent(Object* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- components --------------------------------------------------------------------------
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t index) const;

    // Adds a component; on an active object its OnCreate and OnEnable run inside the call.
    template <typename T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    Component& AddComponent(const TypeInfo& type);

    // The first component of type T (or a subtype) on this object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // On this object and its children, depth-first pre-order in child order.
    template <typename T>
    T* GetComponentInChildren(Include include = Include::ActiveOnly) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(Include include = Include::ActiveOnly) const;
    // On this object or the nearest ancestor that has one.
    template <typename T>
    T* GetComponentInParent(Include include = Include::Inactive) const;

    // --- transform ---------------------------------------------------------------------------
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // Euler angles in degrees, each read back in [0, 360).
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale that results from the chain (rotation and skew ignored).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // Local placement back to identity, keeping the parent.
    void ResetLocal();

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    // Turns the forward axis toward a world point, with the up axis toward worldUp.
    void LookAt(Vector3 point, Vector3 worldUp = Vector3::Up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;

    // An opaque stamp that changes whenever this object's world placement may have changed
    // (its own local values, an ancestor's, or its parent). Modules that mirror transforms
    // (physics, splines, UI) compare it with the value they saw last.
    uint64_t TransformStamp() const;

    ~Object();

private:
    friend class Engine;
    friend class Scene;
    friend class detail::World;
    friend struct detail::ObjectBuilder;
    Object() = default;

    // For the world, which sets parents directly: stamps worked out before are not reused.
    static void ForgetTransformStamps();

    void Touch();
    void MarkMoved();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    uint64_t stamp_ = 0;
    mutable uint64_t stampSeen_ = 0, stampSeenAt_ = 0; // TransformStamp, as of a counter value
    bool moved_ = false; // listed in the world's moved objects
};

// Layer names, shared by physics and rendering; loaded from the content file "layers.json".
class Layers {
public:
    // The index of a layer name, or -1 (with an error log) when the name is unknown.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
};

// --- template bodies ---------------------------------------------------------------------------

template <typename T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    }
    return found;
}

template <typename T>
T* Object::GetComponentInChildren(Include include) const {
    if (include == Include::ActiveOnly && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(include)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(Include include) const {
    std::vector<T*> found;
    if (include == Include::ActiveOnly && !activeInHierarchy_) return found;
    for (T* component : GetComponents<T>()) found.push_back(component);
    for (const auto& child : children_) {
        for (T* component : child->GetComponentsInChildren<T>(include)) found.push_back(component);
    }
    return found;
}

template <typename T>
T* Object::GetComponentInParent(Include include) const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (include == Include::ActiveOnly && !object->activeInHierarchy_) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

} // namespace engine
