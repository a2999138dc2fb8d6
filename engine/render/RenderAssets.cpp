// Texture, sprite and material descriptors among the resources (the forms are written in
// Texture.h, Sprite.h and Material.h), read strictly: an unknown member, a missing reference or
// an impossible value fails the load with file and field.

#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <climits>
#include <fmt/format.h>
#include <memory>

namespace engine {

// Sets the asset_ mark for LoadMaterial. It stands outside the unnamed namespace because a type in
// there could not be named by a declaration in another file.
struct MaterialAccess {
    static void MarkAsset(Material& material) { material.asset_ = true; }
};

namespace {

// Starts a context that knows the file but has an empty field path; the loaders fill in the path
// as they descend, so that a failure points at the member being read.
ReadContext ContextFor(const std::filesystem::path& file) {
    ReadContext context;
    context.file = file.string();
    return context;
}

// The resource path serves as the name unless the descriptor has a "name" member. Only the
// described size is read here; no pixel data is involved.
std::shared_ptr<void> LoadTexture(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    const JsonNode json = document.Root();
    ReadContext context = ContextFor(file);
    if (json.Kind() != JsonKind::Object) context.Fail("a texture is {\"width\": w, \"height\": h}");
    std::string name = path;
    // -1 means "not given". ReadInteger is asked for 0 to INT_MAX, so no value read can be
    // mistaken for it, a size of 0 still counts as given, and the casts to int below lose nothing.
    int64_t width = -1, height = -1;
    for (auto [key, value] : json.Members()) {
        // Replaces the whole path rather than appending, so the previous member's name does not
        // linger in an error about this one.
        context.fieldPath.assign(1, std::string(key));
        if (key == "name") detail::ReadString(value, name, context);
        else if (key == "width") width = detail::ReadInteger(value, 0, INT_MAX, context);
        else if (key == "height") height = detail::ReadInteger(value, 0, INT_MAX, context);
        else context.Fail(fmt::format("unknown texture member \"{}\"", key));
    }
    // What follows concerns the descriptor as a whole, so the last member read must not be blamed
    // for it.
    context.fieldPath.clear();
    if (width < 0 || height < 0) context.Fail("a texture needs both \"width\" and \"height\"");
    return std::make_shared<Texture>(std::move(name), static_cast<int>(width), static_cast<int>(height));
}

// Collects the members in whatever order they come, then builds the sprite once all are known.
// Without the optional ones it gets a centred pivot, 100 pixels per unit and a default border.
std::shared_ptr<void> LoadSprite(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    const JsonNode json = document.Root();
    ReadContext context = ContextFor(file);
    if (json.Kind() != JsonKind::Object) context.Fail("a sprite is {\"texture\": \"Path\", \"rect\": [x, y, w, h]}");
    std::string name = path;
    Asset<Texture> texture;
    Rect rect;
    bool hasRect = false;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vector4 border;
    for (auto [key, value] : json.Members()) {
        context.fieldPath.assign(1, std::string(key));
        if (key == "name") detail::ReadString(value, name, context);
        else if (key == "texture") {
            detail::ReadValue(value, texture, context);
            // Catches a "texture" member that yields no texture while the field path still names
            // it; the check after the loop catches a member that was left out.
            if (texture == nullptr) context.Fail("a sprite needs a texture");
        } else if (key == "rect") {
            detail::ReadRect(value, rect, context);
            hasRect = true;
        } else if (key == "pivot") detail::ReadVector2(value, pivot, context);
        else if (key == "pixelsPerUnit") pixelsPerUnit = static_cast<float>(detail::ReadNumber(value, context));
        else if (key == "border") detail::ReadVector4(value, border, context);
        else context.Fail(fmt::format("unknown sprite member \"{}\"", key));
    }
    context.fieldPath.clear();
    if (texture == nullptr) context.Fail("a sprite needs \"texture\"");
    // Has to wait until the loop is over, because "rect" may be absent and "texture" may come
    // last. For a 64 by 32 texture the default is (0, 0, 64, 32), the whole image.
    if (!hasRect) rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    try {
        // The constructor's own argument checks are turned into a load failure, so the message
        // also carries the file. Other exception types pass through unchanged.
        return std::make_shared<Sprite>(std::move(name), texture.Get(), rect, pivot, pixelsPerUnit, border);
    } catch (const ArgumentError& error) {
        context.Fail(error.what());
    }
}

void ReadProperty(Material& material, const std::string& name, JsonNode json, ReadContext& context) {
    // Exactly one member is required because its key selects the kind: {"float": 0.5} is accepted,
    // while {} and an object with both "float" and "int" are refused. The loop below therefore
    // runs once.
    if (json.Kind() != JsonKind::Object || json.Count() != 1)
        context.Fail("a property is one of {\"color\": [r, g, b, a]}, {\"float\": x}, {\"int\": n}, "
                     "{\"vector\": [x, y, z, w]}, {\"texture\": \"Path\"}");
    for (auto [kind, value] : json.Members()) {
        // Extends the caller's path, giving for example properties, _Tint, color. The pop after
        // the branches restores it for the caller.
        context.fieldPath.push_back(std::string(kind));
        if (kind == "color") {
            Color color;
            detail::ReadColor(value, color, context);
            material.SetColor(name, color);
        } else if (kind == "float") {
            material.SetFloat(name, static_cast<float>(detail::ReadNumber(value, context)));
        } else if (kind == "int") {
            material.SetInt(name, static_cast<int>(detail::ReadInteger(value, INT_MIN, INT_MAX, context)));
        } else if (kind == "vector") {
            Vector4 vector;
            detail::ReadVector4(value, vector, context);
            material.SetVector(name, vector);
        } else if (kind == "texture") {
            Asset<Texture> texture;
            detail::ReadValue(value, texture, context);
            // An explicit null is allowed and stores a null texture under the name; a reference
            // that was written but found nothing is an error. A sprite's texture, by contrast, may
            // not be null.
            if (texture == nullptr && !value.IsNull()) context.Fail("no such texture");
            material.SetTexture(name, texture.Get());
        } else {
            context.Fail(fmt::format("unknown property kind \"{}\"", kind));
        }
        context.fieldPath.pop_back();
    }
}

std::shared_ptr<void> LoadMaterial(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    const JsonNode json = document.Root();
    ReadContext context = ContextFor(file);
    if (json.Kind() != JsonKind::Object) context.Fail("a material is {\"shader\": \"Name\", \"properties\": {...}}");
    // Begins with the path as name and an empty shader name. hasShader records whether the
    // descriptor supplied one, and the load fails if it did not.
    auto material = std::make_shared<Material>(path, "");
    bool hasShader = false;
    for (auto [key, value] : json.Members()) {
        context.fieldPath.assign(1, std::string(key));
        if (key == "name") {
            std::string name;
            detail::ReadString(value, name, context);
            material->SetName(std::move(name));
        } else if (key == "shader") {
            std::string shader;
            detail::ReadString(value, shader, context);
            if (shader.empty()) context.Fail("the shader name is empty");
            material->SetShaderName(std::move(shader));
            hasShader = true;
        } else if (key == "properties") {
            if (value.Kind() != JsonKind::Object) context.Fail("expected an object of named properties");
            for (auto [name, property] : value.Members()) {
                context.fieldPath.assign({"properties", std::string(name)});
                // Has to come before ReadProperty, which sets the value and would make the name
                // present. It refuses a repeated name even when the two entries have different
                // kinds.
                if (material->HasProperty(name)) context.Fail("the property is given twice");
                ReadProperty(*material, std::string(name), property, context);
            }
        } else {
            context.Fail(fmt::format("unknown material member \"{}\"", key));
        }
    }
    context.fieldPath.clear();
    if (!hasShader) context.Fail("a material needs \"shader\"");
    // Done last, once every member has been read, so only a completely loaded material carries the
    // mark.
    MaterialAccess::MarkAsset(*material);
    return material;
}

// The comma expression registers the loader while statics are initialised; the bool exists only to
// give that call a place. Loaders return shared_ptr<void>, which hides the type, so the typeid
// must name exactly the class its loader makes. Nothing refers to these constants, so the object
// file itself has to be linked in for the kinds to be known.
const bool textureKind = (Resources::AddKind(typeid(Texture), LoadTexture), true);
const bool spriteKind = (Resources::AddKind(typeid(Sprite), LoadSprite), true);
const bool materialKind = (Resources::AddKind(typeid(Material), LoadMaterial), true);

} // namespace
} // namespace engine
