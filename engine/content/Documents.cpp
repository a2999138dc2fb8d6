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

    void DeferReference(const std::string& id, const TypeInfo* componentType, Assign assign) override {
        pending_.push_back({id, componentType, std::move(assign), Where()});
    }

    std::unique_ptr<Object> Build(const Json& json, const std::string& parentPath) {
        if (!json.is_object()) Fail("an object entry must be a JSON object");
        object = parentPath;
        component.clear();
        fieldPath.clear();

        std::string name = "Object";
        if (json.contains("name")) {
            if (!json["name"].is_string()) FailAt(parentPath, "name", "expected a string");
            name = json["name"].get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        object = path;

        std::unique_ptr<Object> built;
        if (json.contains("template")) {
            built = Instance(json, name);
        } else {
            built = World::Get().NewDetachedObject(name);
        }
        Object& target = *built;

        for (const auto& [key, value] : json.items()) {
            object = path;
            component.clear();
            fieldPath = {key};
            if (key == "name" || key == "template" || key == "overrides") {
                continue;
            } else if (key == "id") {
                if (!value.is_string()) Fail("expected a string");
                const std::string id = value.get<std::string>();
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
                if (json.contains("template")) Fail("a template instance changes components through \"overrides\"");
                if (!value.is_array()) Fail("expected an array of components");
                for (const Json& entry : value) AddComponent(target, entry, path);
            } else if (key == "children") {
                if (!value.is_array()) Fail("expected an array of objects");
                for (const Json& child : value) {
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
        for (const Pending& pending : pending_) {
            auto found = ids_.find(pending.id);
            Object* target = found != ids_.end() ? found->second.Get() : nullptr;
            if (target == nullptr) throw ContentError(fmt::format("{}: no object has id \"{}\"", pending.where, pending.id));
            const std::string problem = pending.assign(*target, pending.componentType);
            if (!problem.empty()) throw ContentError(fmt::format("{}: {}", pending.where, problem));
        }
        for (Object* root : roots) RunAfterLoad(*root);
    }

private:
    struct Pending {
        std::string id;
        const TypeInfo* componentType;
        Assign assign;
        std::string where;
    };

    [[noreturn]] void FailAt(const std::string& at, const std::string& key, std::string_view problem) {
        object = at;
        fieldPath = {key};
        Fail(problem);
    }

    static int LayerIndex(const std::string& name) {
        LogCapture quiet; // a content error says it better than the lookup's log line
        return Layers::NameToLayer(name);
    }

    std::unique_ptr<Object> Instance(const Json& json, const std::string& name) {
        fieldPath = {"template"};
        if (!json["template"].is_string()) Fail("expected a template path");
        const std::string path = json["template"].get<std::string>();
        Template* source = Resources::Load<Template>(path);
        if (source == nullptr) Fail(fmt::format("missing template \"{}\"", path));
        std::unique_ptr<Object> copy = CopyTree(source->Root());
        copy->SetName(name);
        if (json.contains("overrides")) {
            const Json& overrides = json["overrides"];
            fieldPath = {"overrides"};
            if (!overrides.is_object()) Fail("expected {\"Component.Type\": {fields}}");
            for (const auto& [typeName, fields] : overrides.items()) {
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (type == nullptr) Fail(fmt::format("unknown type \"{}\"", typeName));
                Component* target = nullptr;
                for (size_t i = 0; i < copy->ComponentCount() && target == nullptr; ++i) {
                    if (copy->ComponentAt(i).Type().IsA(*type)) target = &copy->ComponentAt(i);
                }
                if (target == nullptr) Fail(fmt::format("the template's root has no {}", typeName));
                if (!fields.is_object()) Fail("expected an object of field values");
                component = type->FullName();
                fieldPath.clear();
                ReadRecordFields(target->Type(), static_cast<void*>(target), fields, *this);
                component.clear();
            }
        }
        return copy;
    }

    void AddComponent(Object& target, const Json& json, const std::string& path) {
        object = path;
        component.clear();
        fieldPath.clear();
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            Fail("a component entry needs a \"type\"");
        const std::string typeName = json["type"].get<std::string>();
        component = typeName;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || type->Category() != TypeCategory::Component) Fail("unknown component type");
        if (!type->CanCreate()) Fail("the type is abstract");
        std::unique_ptr<Component> created = type->CreateComponent();
        Component& added = *created;
        World::Get().Attach(target, std::move(created));
        for (const auto& [key, value] : json.items()) {
            fieldPath = {key};
            if (key == "type") {
                continue;
            } else if (key == "enabled") {
                bool enabled = true;
                ReadBool(value, enabled, *this);
                ObjectBuilder::SetEnabled(added, enabled);
            } else if (key == "fields") {
                if (!value.is_object()) Fail("expected an object of field values");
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
    static void RunAfterLoad(Object& root) {
        std::vector<Object*> all;
        CollectPreOrder(root, all);
        for (Object* each : all) {
            for (size_t i = 0; i < each->ComponentCount(); ++i) {
                Component& component = each->ComponentAt(i);
                for (const FieldInfo* field : component.Type().Fields()) {
                    if (field->hooks) field->hooks(static_cast<void*>(&component), true);
                }
                World::Get().Invoke(component, &Component::OnAfterLoad, "OnAfterLoad");
            }
        }
    }
};

void RunBeforeStore(Object& root) {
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
}

std::unique_ptr<Object> CopyShape(Object& original, CopyContext& context,
                                  std::vector<std::pair<Component*, Component*>>& components) {
    World& world = World::Get();
    std::unique_ptr<Object> copy = world.NewDetachedObject(original.Name());
    ObjectBuilder::CopyState(original, *copy);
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

} // namespace

Json ReadJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", file));
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    try {
        return Json::parse(content);
    } catch (const Json::parse_error& error) {
        // Turn the byte offset into a line and column.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < error.byte && i < content.size(); ++i) {
            if (content[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw ContentError(fmt::format("{}:{}:{}: malformed JSON: {}", file, line, column, error.what()));
    }
}

std::vector<std::unique_ptr<Object>> BuildObjects(const Json& objects, const std::string& file) {
    DocumentReader reader(file);
    if (!objects.is_array()) reader.Fail("\"objects\" must be an array");
    std::vector<std::unique_ptr<Object>> roots;
    for (const Json& entry : objects) roots.push_back(reader.Build(entry, ""));
    std::vector<Object*> raw;
    for (const auto& root : roots) raw.push_back(root.get());
    reader.Finish(raw);
    return roots;
}

std::unique_ptr<Object> BuildObject(const Json& object, const std::string& file) {
    DocumentReader reader(file);
    std::unique_ptr<Object> root = reader.Build(object, "");
    reader.Finish({root.get()});
    return root;
}

std::unique_ptr<Object> CopyTree(Object& original) {
    RunBeforeStore(original);
    CopyContext context;
    std::vector<std::pair<Component*, Component*>> components;
    std::unique_ptr<Object> copy = CopyShape(original, context, components);
    for (const auto& [source, target] : components) {
        for (const FieldInfo* field : source->Type().Fields())
            field->copy(static_cast<const void*>(source), static_cast<void*>(target), context);
    }
    DocumentReader::RunAfterLoad(*copy);
    return copy;
}

std::unique_ptr<Scene> BuildSceneDocument(const std::string& path, int buildIndex) {
    World& world = World::Get();
    const std::string file = (world.settings.assets / path).string();
    Json json = ReadJsonFile(file);
    ReadContext where;
    where.file = file;
    if (!json.is_object()) where.Fail("a scene document is {\"name\": ..., \"objects\": [...]}");
    std::string name = std::filesystem::path(path).stem().string();
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string()) where.Fail("a scene name is a string");
            name = value.get<std::string>();
        } else if (key != "objects") {
            where.Fail(fmt::format("unknown scene member \"{}\"", key));
        }
    }
    std::vector<std::unique_ptr<Object>> roots = BuildObjects(json.contains("objects") ? json["objects"] : Json::array(), file);
    std::unique_ptr<Scene> scene = ObjectBuilder::NewScene(std::move(name), path, buildIndex);
    for (auto& root : roots) ObjectBuilder::AddRoot(*scene, std::move(root));
    return scene;
}

} // namespace engine::detail
