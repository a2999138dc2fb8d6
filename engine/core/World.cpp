/*
 * Runs the life of objects and components inside the one live engine: places them in scenes,
 * switches them on and off, calls their callbacks and destroys them. A component gets its serial
 * in Attach, OnCreate once its object is active, OnEnable through MakeLive, and its place in the
 * call lists from RunFirstFrames. A callback may re-enter almost any method here, so flags are set
 * before each call and objects are looked up again through Ref handles after it. An exception
 * thrown by a callback is logged and does not stop the others.
 */
#include "engine/core/World.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/DateTimeOffset.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine::detail {
namespace {

// Set as the last step of the World constructor, so a constructor that throws leaves no live world
// behind.
World* liveWorld = nullptr;

} // namespace

// --- CallList -----------------------------------------------------------------------------------

void CallList::Add(Component* component) { pending_.push_back({component->serial_, component}); }

// A pending entry is simply erased. A merged one becomes a null hole, so the positions of the
// others stay put until the next Merge.
void CallList::Remove(Component* component) {
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].component == component) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    // Holes keep their serial, so serials_ stays sorted and can be searched by halves. The pointer
    // comparison keeps a hole from being counted twice.
    const auto it = std::lower_bound(serials_.begin(), serials_.end(), component->serial_);
    const size_t index = static_cast<size_t>(it - serials_.begin());
    if (it != serials_.end() && *it == component->serial_ && components_[index] == component) {
        components_[index] = nullptr;
        ++holes_;
    }
}

// Rebuilds both arrays without holes and in serial order. With serials 2, 5, 9 where 5 is a hole,
// and 7, 4 pending, the survivors 2, 9 and the sorted 4, 7 merge into 2, 4, 7, 9.
void CallList::Merge() {
    if (pending_.empty() && holes_ == 0) return;
    std::vector<Entry> merged;
    // holes_ must match the number of null entries exactly, or this size is wrong.
    merged.reserve(components_.size() - holes_ + pending_.size());
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i] != nullptr) merged.push_back({serials_[i], components_[i]});
    }
    if (!pending_.empty()) {
        std::sort(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
        const size_t middle = merged.size();
        merged.insert(merged.end(), pending_.begin(), pending_.end());
        std::inplace_merge(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(middle), merged.end(),
                           [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
        pending_.clear();
    }
    holes_ = 0;
    serials_.resize(merged.size());
    components_.resize(merged.size());
    for (size_t i = 0; i < merged.size(); ++i) {
        serials_[i] = merged[i].serial;
        components_[i] = merged[i].component;
    }
}

// --- World ---------------------------------------------------------------------------------------

World::World(EngineSettings engineSettings) : settings(std::move(engineSettings)) {
    if (liveWorld != nullptr) throw StateError("an engine already lives; shut it down before creating another");
    utcStartTicks = DateTimeOffset::FromUnixSeconds(settings.utcStartUnixSeconds).UtcTicks();
    utcOffsetMinutes = settings.utcOffsetMinutes;
    // The negated comparison also turns down a NaN dpi; a dpi of 0 passes.
    if (settings.screen.width <= 0 || settings.screen.height <= 0 || !(settings.screen.dpi >= 0))
        throw ArgumentError(fmt::format("a screen of {} x {} pixels at {} dpi is impossible", settings.screen.width,
                                        settings.screen.height, settings.screen.dpi));
    random.Seed(settings.seed);

    keptScene = std::make_unique<Scene>();
    keptScene->name_ = "KeptAcrossLoads";
    keptScene->activated_ = true;
    prototypes = std::make_unique<Scene>();
    // Not activated, unlike the other two scenes, so objects placed here stay inactive, get no
    // OnCreate and are not searchable.
    prototypes->name_ = "Prototypes";
    auto untitled = std::make_unique<Scene>();
    untitled->name_ = "Untitled";
    untitled->activated_ = true;
    // Taken before the move; the scene keeps its address when its unique_ptr goes into the vector.
    activeScene = untitled.get();
    scenes.push_back(std::move(untitled));

    preferences = settings.preferences.empty() ? PreferenceStore::OpenInMemory()
                                               : PreferenceStore::Open(settings.preferences);
    resources = std::make_unique<Resources>(settings.assets);
    liveWorld = this;
}

World::~World() {
    // Modules go after the scenes (Shutdown) and before the engine stops being live, newest first.
    while (!modules.empty()) modules.pop_back();
    if (liveWorld == this) liveWorld = nullptr;
}

World& World::Get() {
    if (liveWorld == nullptr) throw StateError("no engine is live");
    return *liveWorld;
}

World* World::TryGet() { return liveWorld; }

// Hands over the list and leaves an empty one. Objects destroyed since they were queued stay in
// the result as null handles, so callers must check each.
std::vector<Ref<Object>> World::TakeMovedObjects() {
    std::vector<Ref<Object>> moved;
    moved.swap(movedObjects);
    for (const Ref<Object>& ref : moved) {
        if (Object* object = ref.Get()) object->moved_ = false;
    }
    return moved;
}

// Parents come before their children, which RefreshActive needs. The pointers are raw, so they
// hold only until a callback runs.
void CollectPreOrder(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i) CollectPreOrder(root.Child(i), out);
}

Object& World::NewObject(std::string name, Object* parent, Scene* scene) {
    return Place(NewDetachedObject(std::move(name)), parent, scene);
}

std::unique_ptr<Object> World::NewDetachedObject(std::string name) {
    std::unique_ptr<Object> object(new Object());
    object->name_ = std::move(name);
    object->Touch();
    return object;
}

// A parent decides the scene and the scene argument is then ignored; without either, the object
// becomes a root of the active scene. RefreshActive comes last because it runs callbacks, which
// must find the tree fully linked.
Object& World::Place(std::unique_ptr<Object> root, Object* parent, Scene* scene) {
    Object& placed = *root;
    if (parent != nullptr) {
        placed.parent_ = parent;
        placed.SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(root));
    } else {
        Scene* target = scene != nullptr ? scene : activeScene;
        placed.parent_ = nullptr;
        placed.SetSceneRecursive(target);
        target->roots_.push_back(std::move(root));
    }
    Object::ForgetTransformStamps();
    RefreshActive(placed);
    return placed;
}

// Gives the component its serial, its slot in the type index and its owner before any callback can
// see it. On an inactive object OnCreate is left to a later RefreshActive.
void World::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& added = *component;
    if (added.type_ == nullptr) added.type_ = &TypeRegistry::Of(typeid(added));
    added.owner_ = &object;
    added.serial_ = nextSerial++;
    auto& sameType = byType[added.type_];
    // The position in the type's list, which lets Unindex remove the component without a search.
    added.findSlot_ = static_cast<uint32_t>(sameType.size());
    sameType.push_back(&added);
    object.components_.push_back(std::move(component));

    if (object.activeInHierarchy_ && !object.destroying_) {
        Ref<Component> alive(added);
        added.created_ = true;
        Invoke(added, &Component::OnCreate, "OnCreate");
        // OnCreate may have destroyed the component or its object, or deactivated it.
        if (alive != nullptr && added.enabled_ && !added.live_ && added.owner_->activeInHierarchy_ && !added.destroying_)
            MakeLive(added);
    }
}

// Fills the gap with the last entry: removing B from A, B, C, D gives A, D, C, and D's slot
// becomes 1. The lists therefore don't keep serial order. A second call finds another component or
// no entry in the slot and does nothing.
void World::Unindex(Component& component) {
    auto found = byType.find(component.type_);
    if (found == byType.end()) return;
    auto& list = found->second;
    const uint32_t slot = component.findSlot_;
    if (slot >= list.size() || list[slot] != &component) return;
    list[slot] = list.back();
    list[slot]->findSlot_ = slot;
    list.pop_back();
}

bool World::IsSearchable(const Scene* scene) const {
    if (scene == nullptr || !scene->activated_) return false;
    if (scene == keptScene.get()) return true;
    return std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
}

// Sort key of a scene: with two loaded scenes the kept one is 0, the loaded ones 1 and 2, and any
// other 3.
int World::SceneOrder(const Scene* scene) const {
    if (scene == keptScene.get()) return 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].get() == scene) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(scenes.size()) + 1;
}

// Works in two phases: first all active flags below root are brought up to date, then the
// callbacks run. So a callback sees the new state of the whole subtree, not a half-updated one.
void World::RefreshActive(Object& root) {
    std::vector<Object*> all;
    CollectPreOrder(root, all);
    std::vector<Ref<Object>> turnedOff;
    std::vector<Ref<Object>> turnedOn;
    for (Object* object : all) {
        const bool parentActive =
            object->parent_ != nullptr ? object->parent_->activeInHierarchy_ : (object->scene_ != nullptr && object->scene_->activated_);
        // Reads the parent's flag as already updated in this loop, thanks to the parent-first
        // order.
        const bool active = object->activeSelf_ && parentActive && !object->destroying_;
        if (active == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = active;
        (active ? turnedOn : turnedOff).emplace_back(object);
    }

    // Callbacks may destroy or change anything, so each step re-checks through handles.
    std::vector<Ref<Component>> buffer;
    for (const Ref<Object>& ref : turnedOff) {
        for (const Ref<Component>& each : ComponentsOf(ref, buffer)) {
            Component* component = each.Get();
            if (component != nullptr && component->live_) MakeUnlive(*component);
        }
    }
    for (const Ref<Object>& ref : turnedOn) {
        for (const Ref<Component>& each : ComponentsOf(ref, buffer)) {
            Component* component = each.Get();
            // An earlier callback may have destroyed this component or switched its object off
            // again.
            if (component == nullptr || ref == nullptr || !ref->activeInHierarchy_) continue;
            // Runs for disabled components too; enabled_ only decides about MakeLive. The flag is
            // set before the call so that a nested refresh can't create the component twice.
            if (!component->created_ && !component->destroying_) {
                component->created_ = true;
                Invoke(*component, &Component::OnCreate, "OnCreate");
            }
            component = each.Get();
            if (component != nullptr && ref != nullptr && component->enabled_ && !component->live_ &&
                !component->destroying_ && ref->activeInHierarchy_)
                MakeLive(*component);
        }
    }
}

// Copies the components into handles, because a callback may add or remove components while the
// caller loops. A dead object gives an empty list. The result is the buffer itself, valid until
// its next use.
const std::vector<Ref<Component>>& World::ComponentsOf(const Ref<Object>& object, std::vector<Ref<Component>>& buffer) {
    buffer.clear();
    if (Object* target = object.Get()) {
        for (const auto& component : target->components_) buffer.emplace_back(component.get());
    }
    return buffer;
}

// The wish is recorded even when it can't take effect yet: on an inactive object, RefreshActive
// acts on it later.
void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    if (component.destroying_ || component.owner_ == nullptr) return;
    if (enabled) {
        // A component that enables itself inside OnCreate already has created_ set and goes live
        // right here, which is why the callers of OnCreate check live_ afterwards.
        if (component.owner_->activeInHierarchy_ && component.created_ && !component.live_) MakeLive(component);
    } else if (component.live_) {
        MakeUnlive(component);
    }
}

// live_ is set before OnEnable, so a component that disables itself there goes through MakeUnlive
// properly.
void World::MakeLive(Component& component) {
    component.live_ = true;
    Ref<Component> alive(component);
    Invoke(component, &Component::OnEnable, "OnEnable");
    if (alive == nullptr || !component.live_ || component.destroying_) return;
    if (!component.firstFrameDone_) {
        // Disabling and enabling again before the first frame must not queue the component twice.
        if (!component.firstFrameQueued_) {
            component.firstFrameQueued_ = true;
            firstFrames.emplace_back(&component);
        }
        return;
    }
    // Reached only on a later enable, after the first frame; until then RunFirstFrames does the
    // listing.
    List(component);
}

// Clearing live_ first keeps a nested disable from calling OnDisable twice. The component leaves
// the call lists and its sequences stop before OnDisable runs.
void World::MakeUnlive(Component& component) {
    component.live_ = false;
    if (component.listed_) {
        component.listed_ = false;
        updates.Remove(&component);
        afterUpdates.Remove(&component);
        physicsSteps.Remove(&component);
    }
    sequences.StopAll(component);
    Invoke(component, &Component::OnDisable, "OnDisable");
}

// Destroys a whole tree in stages: mark, disable everything, call every OnDestroy, record names,
// then free. No OnDestroy runs before the whole tree has had its OnDisable pass.
void World::DestroyNow(Object& object) {
    if (object.destroying_) return;
    Ref<Object> self(object);
    std::vector<Object*> raw;
    CollectPreOrder(object, raw);
    std::vector<Ref<Object>> all(raw.begin(), raw.end());
    // Marked before any callback, so destroying a member of this tree from inside one returns at
    // once.
    for (Object* each : raw) each->destroying_ = true;

    std::vector<Ref<Component>> buffer;
    for (const Ref<Object>& ref : all) {
        for (const Ref<Component>& each : ComponentsOf(ref, buffer)) {
            Component* component = each.Get();
            if (component != nullptr && component->live_) MakeUnlive(*component);
        }
        if (Object* each = ref.Get()) each->activeInHierarchy_ = false;
    }
    for (const Ref<Object>& ref : all) {
        for (const Ref<Component>& each : ComponentsOf(ref, buffer)) {
            Component* component = each.Get();
            if (component == nullptr || component->destroying_) continue;
            component->destroying_ = true;
            // A component that never had OnCreate gets no OnDestroy either.
            if (component->created_) Invoke(*component, &Component::OnDestroy, "OnDestroy");
        }
    }
    // These handles count as references too and would distort the refs > 1 tests below.
    buffer.clear();
    if (self == nullptr) return; // an OnDestroy took the whole tree down already

    // Drop the handles held here, so that an anchor still shared names a handle kept elsewhere:
    // only those get the name a dead reference reports.
    all.clear();
    self = nullptr;
    raw.clear();
    // Collected afresh, since callbacks may have added, moved or removed children.
    CollectPreOrder(object, raw);
    for (Object* each : raw) {
        std::string path;
        // Must happen before Detach, which clears the parent link. The path is kept for the
        // components below and built only when some handle will need it.
        if (each->GetAnchor()->refs > 1) each->RecordLastName(path = each->Path());
        for (const auto& component : each->components_) {
            Unindex(*component);
            // Catches sequences started after MakeUnlive, for instance by OnDisable or OnDestroy.
            sequences.StopAll(*component);
            if (component->GetAnchor()->refs > 1) {
                if (path.empty()) path = each->Path();
                component->RecordLastName(fmt::format("{} on '{}'", component->type_->FullName(), path));
            }
        }
    }
    // Children are owned by their parents, so releasing the root frees the entire tree.
    std::unique_ptr<Object> owned = Detach(object);
    owned.reset();
}

// Same stages as for an object, for one component. If its object is being destroyed as well, only
// the callbacks run here and the object's own destruction does the rest.
void World::DestroyNow(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    Ref<Component> self(component);
    if (component.live_) MakeUnlive(component);
    if (component.created_) Invoke(component, &Component::OnDestroy, "OnDestroy");
    if (self == nullptr) return;
    Object& owner = *component.owner_;
    if (owner.destroying_) return; // goes with its object
    Unindex(component);
    sequences.StopAll(component);
    // Dropped first, so that the count below shows only handles held elsewhere.
    self = nullptr;
    if (component.GetAnchor()->refs > 1) component.RecordLastName(component.Describe());
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner.components_.end()) {
        // Taken out of the list before it is freed, so the destructor runs when the owner no
        // longer holds it.
        std::unique_ptr<Component> owned = std::move(*it);
        owner.components_.erase(it);
    }
}

// Unlinks an object from its parent or scene and passes ownership to the caller; null when it is
// in neither list.
std::unique_ptr<Object> World::Detach(Object& object) {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (object.parent_ != nullptr) {
        list = &object.parent_->children_;
    } else if (object.scene_ != nullptr) {
        list = &object.scene_->roots_;
    }
    if (list == nullptr) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &object; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    list->erase(it);
    owned->parent_ = nullptr;
    Object::ForgetTransformStamps();
    return owned;
}

// Takes the first root each time instead of iterating, because callbacks may add or remove roots;
// any added meanwhile are destroyed too.
void World::DestroyScene(std::unique_ptr<Scene> scene) {
    while (!scene->roots_.empty()) {
        Object& root = *scene->roots_.front();
        if (root.destroying_) {
            // Being destroyed further up the stack; take it off the scene so the loop ends.
            graveyard.push_back(std::move(scene->roots_.front()));
            scene->roots_.erase(scene->roots_.begin());
            continue;
        }
        DestroyNow(root);
    }
    // The scene is freed on return, so the pointer must not outlive it.
    if (activeScene == scene.get()) activeScene = nullptr;
}

void World::ActivateScene(Scene& scene) {
    // Set first, since RefreshActive reads it to decide whether roots are active.
    scene.activated_ = true;
    std::vector<Ref<Object>> roots;
    for (const auto& root : scene.roots_) roots.emplace_back(root.get());
    for (const Ref<Object>& root : roots) {
        if (Object* object = root.Get()) RefreshActive(*object);
    }
}

void World::RunFirstFrames() {
    if (firstFrames.empty()) return;
    std::vector<Ref<Component>> batch;
    // Components that go live during these callbacks enter the emptied queue and wait for the next
    // run.
    batch.swap(firstFrames);
    // Must precede the sort, whose comparison dereferences every handle.
    std::erase_if(batch, [](const Ref<Component>& ref) { return ref == nullptr; });
    std::sort(batch.begin(), batch.end(),
              [](const Ref<Component>& a, const Ref<Component>& b) { return a->serial_ < b->serial_; });
    for (const Ref<Component>& ref : batch) {
        Component* component = ref.Get();
        if (component == nullptr) continue;
        component->firstFrameQueued_ = false;
        // A component disabled while queued is passed over; with its queued flag cleared, the next
        // enable queues it again.
        if (!component->live_ || component->firstFrameDone_) continue;
        component->firstFrameDone_ = true;
        // Listed before the call, so a component that disables itself there is unlisted again.
        List(*component);
        if (component->type_->Overrides(Callback::FirstFrame))
            Invoke(*component, &Component::OnFirstFrame, "OnFirstFrame");
    }
}

// Adds the component only to the lists whose callback its type overrides. The entries stay pending
// until the next Merge.
void World::List(Component& component) {
    if (component.listed_) return;
    component.listed_ = true;
    const TypeInfo& type = *component.type_;
    if (type.Overrides(Callback::Update)) updates.Add(&component);
    if (type.Overrides(Callback::AfterUpdate)) afterUpdates.Add(&component);
    if (type.Overrides(Callback::PhysicsStep)) physicsSteps.Add(&component);
}

// Every lifecycle callback goes through here, so a throwing component can't break off the loops
// above halfway.
void World::Invoke(Component& component, void (Component::*callback)(), const char* name) {
    try {
        (component.*callback)();
    } catch (...) {
        LogException(&component, name, std::current_exception());
    }
}

void World::LogException(const Component* component, const char* callback, std::exception_ptr error) {
    std::string what;
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    if (component != nullptr) {
        Log::Exception("{} (in {}.{} on '{}')", what, component->Type().FullName(), callback,
                       component->owner_ != nullptr ? component->owner_->Path() : std::string("?"));
    } else {
        Log::Exception("{} (in {})", what, callback);
    }
}

} // namespace engine::detail
