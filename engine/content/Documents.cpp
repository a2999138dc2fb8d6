/*
 * Turns JSON documents into object trees and copies such trees, for scenes, single objects and
 * template instances. DocumentReader first builds every object and queues the references it meets;
 * Finish assigns them once all ids are known, and only then runs the after-load hooks. CopyTree
 * works in two passes as well: the shape first, then the fields, with a map from originals to
 * copies. The reader's object, component and fieldPath say where reading stands, so each step must
 * set them before it can fail. Bad content is reported by throwing, and unique_ptrs own the trees
 * until they are returned.
 */
#include "engine/content/Documents.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine::detail {
namespace {

// Reads one document: builds objects, then resolves the references they hold.
class DocumentReader final : public ReadContext {
public:
    explicit DocumentReader(std::string path) { file = std::move(path); }

    // The id may belong to an object further down the document, so nothing is looked up yet. The
    // location is copied because reading moves on and overwrites it.
    void DeferReference(const std::string& id, const TypeInfo* componentType, Assign assign) override {
        // Where it stands is formatted only if it fails.
        pending_.push_back({id, componentType, std::move(assign), object, component, fieldPath});
    }

    // Builds one entry and, by recursion, its children, as a detached tree. The references in it
    // are not assigned until Finish has run.
    std::unique_ptr<Object> Build(JsonNode json, const std::string& parentPath) {
        object = parentPath;
        component.clear();
        fieldPath.clear();
        if (json.Kind() != JsonKind::Object) Fail("an object entry must be a JSON object");

        std::string name = "Object";
        if (JsonNode given = json["name"]; !given.IsAbsent()) {
            if (given.Kind() != JsonKind::String) FailAt(parentPath, "name", "expected a string");
            name.assign(given.Text());
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        object = path;

        // A template instance starts as a full copy with its overrides applied; the loop below
        // then sets the entry's own members on top of it.
        const bool instance = !json["template"].IsAbsent();
        std::unique_ptr<Object> built;
        if (instance) {
            built = Instance(json, name);
        } else {
            built = World::Get().NewDetachedObject(name);
        }
        Object& target = *built;

        for (auto [key, value] : json.Members()) {
            // Set again for every member, because building children or components leaves their
            // location behind.
            object = path;
            component.clear();
            fieldPath.assign(1, std::string(key));
            if (key == "name" || key == "template" || key == "overrides") {
                continue;
            } else if (key == "childOverrides") {
                if (!instance) Fail("only a template instance has \"childOverrides\"");
                continue;
            } else if (key == "id") {
                if (value.Kind() != JsonKind::String) Fail("expected a string");
                const std::string id(value.Text());
                // Ids belong to one reader, so they must be unique across all roots of a document,
                // but the ids inside a template never meet them.
                if (!ids_.emplace(id, Ref<Object>(target)).second) Fail(fmt::format("duplicate id \"{}\"", id));
            } else if (key == "active") {
                bool active = true;
                ReadBool(value, active, *this);
                ObjectBuilder::SetActiveSelf(target, active);
            } else if (key == "tag") {
                std::string tag;
                ReadString(value, tag, *this);
                target.SetTag(std::move(tag));
            } else if (key == "layer") {
                std::string layer;
                ReadString(value, layer, *this);
                const int index = LayerIndex(layer);
                if (index < 0) Fail(fmt::format("unknown layer \"{}\"", layer));
                target.SetLayer(index);
            } else if (key == "position") {
                Vector3 position;
                ReadVector3(value, position, *this);
                target.SetLocalPosition(position);
            } else if (key == "rotation") {
                Vector3 euler;
                ReadVector3(value, euler, *this);
                target.SetLocalRotation(Quaternion::Euler(euler));
            } else if (key == "scale") {
                Vector3 scale;
                ReadVector3(value, scale, *this);
                target.SetLocalScale(scale);
            } else if (key == "components") {
                if (instance) Fail("a template instance changes components through \"overrides\"");
                if (value.Kind() != JsonKind::Array) Fail("expected an array of components");
                for (JsonNode entry : value.Elements()) AddComponent(target, entry, path);
            } else if (key == "children") {
                if (value.Kind() != JsonKind::Array) Fail("expected an array of objects");
                for (JsonNode child : value.Elements()) {
                    // Allowed for template instances too: the new objects join the children copied
                    // from the template.
                    ObjectBuilder::AddChild(target, Build(child, path));
                }
            } else {
                Fail(fmt::format("unknown object member \"{}\"", key));
            }
        }
        return built;
    }

    // Resolves every reference, then runs after-load over the built trees.
    void Finish(const std::vector<Object*>& roots) {
        // Every reference is assigned before the first hook runs, so OnAfterLoad can rely on
        // references to any object of the document.
        for (const Pending& pending : pending_) {
            Object* target = Resolve(pending.id);
            if (target == nullptr) FailAt(pending, fmt::format("no object has id \"{}\"", pending.id));
            // assign reports a failure as text and success as an empty string.
            const std::string problem = pending.assign(*target, pending.componentType);
            if (!problem.empty()) FailAt(pending, problem);
        }
        try {
            for (Object* root : roots) RunAfterLoad(*root);
        } catch (const ContentError& error) {
            // A component's own error does not know which document it came from, so the file is
            // put in front here.
            throw ContentError(fmt::format("{}: {}", file, error.what()));
        }
    }

private:
    // A reference waiting for Finish, with the reading location it was met at.
    struct Pending {
        std::string id;
        const TypeInfo* componentType;
        Assign assign;
        std::string object;
        std::string component;
        std::vector<std::string> fieldPath;
    };

    [[noreturn]] void FailAt(const Pending& at, std::string_view problem) {
        // By now the reader's location is that of the last thing read, so the saved one is put
        // back for the message.
        object = at.object;
        component = at.component;
        fieldPath = at.fieldPath;
        Fail(problem);
    }

    [[noreturn]] void FailAt(const std::string& at, const std::string& key, std::string_view problem) {
        object = at;
        fieldPath = {key};
        Fail(problem);
    }

    // "id", or "id/Child/Leaf": an object below one with an id, such as a part of a template
    // instance, whose own ids stay inside its template.
    Object* Resolve(const std::string& reference) const {
        // The whole text is tried as an id first, so an id that itself contains a slash wins.
        // Otherwise "Door/Frame/Handle" means id "Door" and the path "Frame/Handle" below it; an
        // id "Door/Frame" is not tried.
        if (auto found = ids_.find(reference); found != ids_.end()) return found->second.Get();
        const size_t slash = reference.find('/');
        if (slash == std::string::npos) return nullptr;
        auto found = ids_.find(reference.substr(0, slash));
        if (found == ids_.end()) return nullptr;
        return FindPath(found->second.Get(), std::string_view(reference).substr(slash + 1));
    }

    // The object at "Child/Leaf" below `from` (each step the first child of that name).
    static Object* FindPath(Object* from, std::string_view path) {
        // "Arm/Hand" looks up "Arm", then "Hand" below it. A missing step ends the loop with null,
        // and an empty path returns the starting object itself.
        while (from != nullptr && !path.empty()) {
            const size_t slash = path.find('/');
            from = from->FindChild(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return from;
    }

    // Sets fields of the components of `target` ({"Component.Type": {fields}}); `where` names
    // the object in messages.
    void ApplyOverrides(Object& target, JsonNode overrides, const std::string& where) {
        if (overrides.Kind() != JsonKind::Object) Fail("expected {\"Component.Type\": {fields}}");
        for (auto [typeName, fields] : overrides.Members()) {
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (type == nullptr) Fail(fmt::format("unknown type \"{}\"", typeName));
            Component* found = nullptr;
            for (size_t i = 0; i < target.ComponentCount() && found == nullptr; ++i) {
                // IsA also accepts derived types, so naming a base type picks the first component
                // that derives from it.
                if (target.ComponentAt(i).Type().IsA(*type)) found = &target.ComponentAt(i);
            }
            if (found == nullptr) Fail(fmt::format("{} has no {}", where, typeName));
            if (fields.Kind() != JsonKind::Object) Fail("expected an object of field values");
            // ReadRecordFields needs a path that starts at the component, so the outer one is
            // saved here and restored for the next type's messages.
            const std::vector<std::string> at = fieldPath;
            component = type->FullName();
            fieldPath.clear();
            // Uses the found component's own type, so fields of a derived class can be set under a
            // base type's name. The void pointer must come from a Component pointer, as it does
            // everywhere in these functions: the address of a derived class could differ.
            ReadRecordFields(found->Type(), static_cast<void*>(found), fields, *this);
            component.clear();
            fieldPath = at;
        }
    }

    static int LayerIndex(const std::string& name) {
        LogCapture quiet; // a content error says it better than the lookup's log line
        return Layers::NameToLayer(name);
    }

    std::unique_ptr<Object> Instance(JsonNode json, const std::string& name) {
        fieldPath = {"template"};
        if (json["template"].Kind() != JsonKind::String) Fail("expected a template path");
        const std::string path(json["template"].Text());
        Template* source = Resources::Load<Template>(path);
        if (source == nullptr) Fail(fmt::format("missing template \"{}\"", path));
        // CopyTree already runs after-load on the copy, with the template's values. Finish runs it
        // again once the overrides are in, so OnAfterLoad and the field hooks must bear being run
        // twice.
        std::unique_ptr<Object> copy = CopyTree(source->Root());
        // The copy takes the entry's name, which is "Object" if none was given, and not the name
        // of the template's root.
        copy->SetName(name);
        if (JsonNode overrides = json["overrides"]; !overrides.IsAbsent()) {
            fieldPath = {"overrides"};
            // References in overrides are queued in this reader, so they name ids of this document
            // and not of the template.
            ApplyOverrides(*copy, overrides, "the template's root");
        }
        // Fields of objects below the root, by their path of names: {"Child/Leaf": {...}}.
        if (JsonNode below = json["childOverrides"]; !below.IsAbsent()) {
            fieldPath = {"childOverrides"};
            if (below.Kind() != JsonKind::Object) Fail("expected {\"Child/Path\": {\"Component.Type\": {fields}}}");
            for (auto [childPath, childFields] : below.Members()) {
                fieldPath = {"childOverrides", std::string(childPath)};
                // FindPath would return the root for an empty path, but the root's fields belong
                // in "overrides", so an empty key is refused.
                Object* target = childPath.empty() ? nullptr : FindPath(copy.get(), childPath);
                if (target == nullptr) Fail(fmt::format("the template has no object at \"{}\"", childPath));
                ApplyOverrides(*target, childFields, fmt::format("\"{}\"", childPath));
            }
        }
        return copy;
    }

    void AddComponent(Object& target, JsonNode json, const std::string& path) {
        object = path;
        component.clear();
        fieldPath.clear();
        if (json.Kind() != JsonKind::Object || json["type"].Kind() != JsonKind::String)
            Fail("a component entry needs a \"type\"");
        const std::string typeName(json["type"].Text());
        // Set from the raw text before the lookup, so that the failures below can name the type.
        component = typeName;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || type->Category() != TypeCategory::Component) Fail("unknown component type");
        if (!type->CanCreate()) Fail("the type is abstract");
        std::unique_ptr<Component> created = type->CreateComponent();
        // The reference is taken before ownership moves to the object; created is empty after
        // Attach.
        Component& added = *created;
        World::Get().Attach(target, std::move(created));
        for (auto [key, value] : json.Members()) {
            fieldPath.assign(1, std::string(key));
            if (key == "type") {
                continue;
            } else if (key == "enabled") {
                bool enabled = true;
                ReadBool(value, enabled, *this);
                ObjectBuilder::SetEnabled(added, enabled);
            } else if (key == "fields") {
                if (value.Kind() != JsonKind::Object) Fail("expected an object of field values");
                // Drops "fields" from the location, so that messages start at the field's own
                // name.
                fieldPath.clear();
                ReadRecordFields(*type, static_cast<void*>(&added), value, *this);
            } else {
                Fail(fmt::format("unknown component member \"{}\"", key));
            }
        }
    }

    std::vector<Pending> pending_;
    std::unordered_map<std::string, Ref<Object>> ids_;

public:
    // Public because CopyTree also needs it, for trees that no reader built.
    static void RunAfterLoad(Object& root) {
        std::vector<Object*> all;
        CollectPreOrder(root, all);
        for (Object* each : all) {
            for (size_t i = 0; i < each->ComponentCount(); ++i) {
                Component& component = each->ComponentAt(i);
                for (const FieldInfo* field : component.Type().Fields()) {
                    // true marks the load direction and RunBeforeStore passes false. The order is
                    // mirrored: here the field hooks come before the component's method, there
                    // they come after it, so the method sees hooked fields in their run-time form
                    // both times.
                    if (field->hooks) field->hooks(static_cast<void*>(&component), true);
                }
                // A component that finds its values wrong throws ContentError here, and the
                // whole document fails, like any other bad content.
                component.OnAfterLoad();
            }
        }
    }
};

// Returns how many objects the tree holds.
size_t RunBeforeStore(Object& root) {
    std::vector<Object*> all;
    CollectPreOrder(root, all);
    for (Object* each : all) {
        for (size_t i = 0; i < each->ComponentCount(); ++i) {
            Component& component = each->ComponentAt(i);
            World::Get().Invoke(component, &Component::OnBeforeStore, "OnBeforeStore");
            for (const FieldInfo* field : component.Type().Fields()) {
                if (field->hooks) field->hooks(static_cast<void*>(&component), false);
            }
        }
    }
    return all.size();
}

// Copies objects, components and their enabled flags, but no component fields. It fills the map
// and the list of pairs that CopyTree needs for the field pass.
std::unique_ptr<Object> CopyShape(Object& original, CopyContext& context,
                                  std::vector<std::pair<Component*, Component*>>& components) {
    World& world = World::Get();
    std::unique_ptr<Object> copy = world.NewDetachedObject(original.Name());
    ObjectBuilder::CopyState(original, *copy);
    ObjectBuilder::Reserve(*copy, original.ChildCount(), original.ComponentCount());
    // Objects and components share this map, keyed by the address of the original. It has to be
    // complete before fields are copied, since a field may refer to a part of the tree that is
    // copied later.
    context.copies[&original] = copy.get();
    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        Component& source = original.ComponentAt(i);
        std::unique_ptr<Component> made = source.Type().CreateComponent();
        Component& added = *made;
        ObjectBuilder::SetEnabled(added, ObjectBuilder::IsEnabled(source));
        world.Attach(*copy, std::move(made));
        context.copies[&source] = &added;
        components.emplace_back(&source, &added);
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        ObjectBuilder::AddChild(*copy, CopyShape(original.Child(i), context, components));
    }
    return copy;
}

std::unordered_map<std::string, SceneMemberReader>& SceneMembers() {
    // Created on first use, so a registration that runs during static initialisation of another
    // source file finds the map ready whatever the order.
    static std::unordered_map<std::string, SceneMemberReader> members;
    return members;
}

} // namespace

// Registering a name again replaces the earlier reader. "name" and "objects" are matched before
// this map is searched, so a reader under either name is not called.
void AddSceneMember(std::string name, SceneMemberReader reader) { SceneMembers()[std::move(name)] = std::move(reader); }

JsonDocument ReadJsonFile(const std::string& file) {
    // Binary mode turns off newline translation, so the parser gets the bytes as they are in the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file));
    std::stringstream text;
    // An empty file sets the fail state of text, but str() still gives an empty string, so the
    // parser decides what that means.
    text << in.rdbuf();
    JsonDocument document = JsonDocument::Parse(text.str(), JsonSyntax::Strict);
    if (!document.IsValid()) {
        const TextError& error = document.Error();
        throw ContentError(fmt::format("{}:{}:{}: malformed JSON: {}", file, error.line, error.column, error.message));
    }
    return document;
}

std::vector<std::unique_ptr<Object>> BuildObjects(JsonNode objects, const std::string& file) {
    DocumentReader reader(file);
    std::vector<std::unique_ptr<Object>> roots;
    if (objects.IsAbsent()) return roots;
    if (objects.Kind() != JsonKind::Array) reader.Fail("\"objects\" must be an array");
    roots.reserve(objects.Count());
    // One reader serves all roots, so a reference in the first root can name an object in the
    // last. That is why Finish waits until this loop is done.
    for (JsonNode entry : objects.Elements()) roots.push_back(reader.Build(entry, ""));
    std::vector<Object*> raw;
    for (const auto& root : roots) raw.push_back(root.get());
    reader.Finish(raw);
    return roots;
}

// The reader sees this one tree only, so its references can reach no objects outside it.
std::unique_ptr<Object> BuildObject(JsonNode object, const std::string& file) {
    DocumentReader reader(file);
    std::unique_ptr<Object> root = reader.Build(object, "");
    reader.Finish({root.get()});
    return root;
}

std::unique_ptr<Object> CopyTree(Object& original) {
    // The hooks run on the original itself, so its fields are in their stored form before they are
    // copied.
    const size_t objects = RunBeforeStore(original);
    CopyContext context;
    // Room for each object and three components: 10 objects reserve 40 map entries and 30 pairs.
    // This is only an estimate to save regrowth; larger trees still work.
    context.copies.reserve(objects * 4);
    std::vector<std::pair<Component*, Component*>> components;
    components.reserve(objects * 3);
    std::unique_ptr<Object> copy = CopyShape(original, context, components);
    for (const auto& [source, target] : components) {
        // Both ends have the same type, since CopyShape made the target from the source's type, so
        // one field list fits both.
        for (const FieldInfo* field : source->Type().Fields())
            field->copy(static_cast<const void*>(source), static_cast<void*>(target), context);
    }
    DocumentReader::RunAfterLoad(*copy);
    return copy;
}

std::unique_ptr<Scene> BuildSceneDocument(const std::string& path, int buildIndex) {
    World& world = World::Get();
    const std::string file = (world.settings.assets / path).string();
    const JsonDocument document = ReadJsonFile(file);
    const JsonNode json = document.Root();
    ReadContext where;
    where.file = file;
    if (json.Kind() != JsonKind::Object) where.Fail("a scene document is {\"name\": ..., \"objects\": [...]}");
    // The fallback when the document gives no name: "levels/Intro.json" yields "Intro".
    std::string name = std::filesystem::path(path).stem().string();
    std::vector<std::function<void()>> onSingleLoad;
    for (auto [key, value] : json.Members()) {
        where.fieldPath.assign(1, std::string(key));
        if (key == "name") {
            if (value.Kind() != JsonKind::String) where.Fail("a scene name is a string");
            name.assign(value.Text());
        } else if (key == "objects") {
            continue;
        } else if (auto reader = SceneMembers().find(std::string(key)); reader != SceneMembers().end()) {
            // A reader may return an empty function when it has nothing to do later. The others
            // are only collected here and handed to the scene below, not run.
            if (std::function<void()> apply = reader->second(value, where)) onSingleLoad.push_back(std::move(apply));
        } else {
            where.fieldPath.clear();
            where.Fail(fmt::format("unknown scene member \"{}\"", key));
        }
    }
    // Built after the loop, so an unknown or malformed scene member fails before any object
    // exists. Without an "objects" member the scene simply has no roots.
    std::vector<std::unique_ptr<Object>> roots = BuildObjects(json["objects"], file);
    std::unique_ptr<Scene> scene = ObjectBuilder::NewScene(std::move(name), path, buildIndex);
    for (auto& root : roots) ObjectBuilder::AddRoot(*scene, std::move(root));
    for (auto& apply : onSingleLoad) ObjectBuilder::AddSingleLoadAction(*scene, std::move(apply));
    return scene;
}

} // namespace engine::detail
