#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine {

// Holds the mesh a mesh renderer on the same object draws.
class MeshFilter : public Component {
public:
    Asset<Mesh> mesh;

    Mesh* SharedMesh() const { return mesh.Get(); }
    void SetSharedMesh(Mesh* value) { mesh = Asset<Mesh>(value, ""); }
};

} // namespace engine
