#pragma once

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

class Spline;

// Builds a flat ribbon along the Spline on the same object: at each spline sample two vertices
// at half the width to the left and right (along the sample's right vector), normals along the
// sample's up, uv x 0 on the left and 1 on the right and uv y the distance along the spline times
// uvScale, and two triangles between each pair of samples. Vertices are in the object's local
// space, so moving the object needs no rebuild.
//
// While the component is enabled the mesh follows its spline: it is rebuilt when the component is
// enabled and at each frame's Update in which the spline (or the width or uv scale) changed.
// Disabled, it keeps the mesh it last built. The mesh object itself stays the same for the
// component's life, so holders (a mesh collider) share it; its `version` grows at each rebuild.
class SplineMeshGenerator : public Component {
public:
    float width = 1.0f;
    float uvScale = 1.0f;

    SplineMeshGenerator();

    void OnEnable() override;
    void Update() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    // Rebuilds now if the spline or the settings changed since the last build, whether enabled
    // or not; answers whether it did. Without a Spline on the object the mesh is left empty.
    bool Refresh();

private:
    void Build(const Spline& spline);

    std::shared_ptr<Mesh> mesh_;
    bool built_ = false;
    uint64_t splineVersion_ = 0;
    const Spline* spline_ = nullptr;
    float builtWidth_ = 0.0f;
    float builtUvScale_ = 0.0f;
};

} // namespace engine
