#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Mesh.h"

#include <string>
#include <vector>

namespace engine {

class Material;
class Object;

// One mesh placed by a matrix, for a combine.
struct CombineInstance {
    Mesh* mesh = nullptr;
    Matrix4x4 transform;
};

// Meshes made at run time, and combining meshes into one.
class MeshCombine {
public:
    // A new empty mesh kept by the engine for its whole life. StateError without a live engine.
    static Mesh* NewMesh(std::string name);
    // Empties a mesh made by NewMesh and marks it destroyed; null and repeated calls do
    // nothing, other meshes (assets) are refused with an error log.
    static void DestroyMesh(Mesh* mesh);
    static bool IsDestroyed(const Mesh* mesh);

    // Replaces `target`'s data with every entry's vertices through its matrix (normals turned
    // and renormalised), triangles re-indexed, uvs kept when every entry has them; the bounds
    // recalculated. Entries without a mesh are skipped. ArgumentError when an entry is the
    // target itself.
    static void Combine(Mesh& target, const std::vector<CombineInstance>& entries);
};

// One material's share of a static-batching combine: the sources' meshes in the root's space.
struct StaticBatch {
    Material* material = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Object*> sources;
};

// The static-batching combine, as data: the objects that have a mesh filter with a mesh and a
// mesh renderer with a material are grouped by their first shared material; each group's meshes
// are combined, in the root's local space, into one mesh per material kept under the root
// (Batches), and every source renderer is marked with the root. Other objects are skipped.
class StaticBatching {
public:
    static std::vector<StaticBatch> Combine(const std::vector<Object*>& objects, Object& root);
    // Every batch combined under this root so far, in order.
    static std::vector<StaticBatch> Batches(const Object& root);
};

} // namespace engine
