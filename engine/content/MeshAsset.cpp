// Meshes among the resources: {"name": "Road", "vertices": [[x, y, z], ...],
// "triangles": [0, 1, 2, ...], "normals": [...], "uvs": [[u, v], ...]} ("normals" and "uvs"
// optional, one per vertex). Loaded with Resources::Load<Mesh>(path) or named by Asset<Mesh>
// fields.

#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Mesh.h"

#include <fmt/format.h>
#include <memory>

namespace engine {
namespace {

// Members may come in any order, so the loop only reads them, and the checks that compare one list
// with another wait until all are in.
std::shared_ptr<void> LoadMesh(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    const JsonNode json = document.Root();
    ReadContext context;
    context.file = file.string();
    if (json.Kind() != JsonKind::Object) context.Fail("a mesh is {\"vertices\": [...], \"triangles\": [...]}");
    auto mesh = std::make_shared<Mesh>();
    // The path stands in as the name unless a "name" member replaces it below.
    mesh->name = path;
    for (auto [key, value] : json.Members()) {
        // Replaces the previous key, so a failure names the member being read now.
        context.fieldPath.assign(1, std::string(key));
        if (key == "name") {
            detail::ReadString(value, mesh->name, context);
        } else if (key == "vertices") {
            detail::ReadValue(value, mesh->vertices, context);
        } else if (key == "normals") {
            detail::ReadValue(value, mesh->normals, context);
        } else if (key == "uvs") {
            detail::ReadValue(value, mesh->uvs, context);
        } else if (key == "triangles") {
            detail::ReadValue(value, mesh->triangles, context);
        } else {
            context.Fail(fmt::format("unknown mesh member \"{}\"", key));
        }
    }
    // The checks from here on concern the mesh as a whole, so the last key read must not appear in
    // their errors.
    context.fieldPath.clear();
    const auto count = static_cast<int64_t>(mesh->vertices.size());
    // Six indices make two triangles; seven fail here.
    if (mesh->triangles.size() % 3 != 0) context.Fail("the triangle list must hold three indices a triangle");
    for (int32_t index : mesh->triangles) {
        // With 4 vertices the indices 0 to 3 pass, while -1 and 4 fail. A mesh that gets through
        // can be indexed without further range checks.
        if (index < 0 || index >= count)
            context.Fail(fmt::format("triangle index {} is outside the {} vertices", index, count));
    }
    if (!mesh->normals.empty() && mesh->normals.size() != mesh->vertices.size())
        context.Fail("there must be one normal a vertex, or none");
    if (!mesh->uvs.empty() && mesh->uvs.size() != mesh->vertices.size())
        context.Fail("there must be one uv a vertex, or none");
    mesh->RecalculateBounds();
    mesh->version = 1;
    return mesh;
}

// The initializer of this constant registers the loader during static initialization; the comma
// expression only gives it a value to store.
const bool meshKind = (Resources::AddKind(typeid(Mesh), LoadMesh), true);

} // namespace
} // namespace engine
