#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Plain mesh data: what spline ribbons build, mesh colliders collide with and renderers hold.
// No drawing happens; the data is there to be queried. Triangles index the vertices, three per
// triangle, wound clockwise seen from the side the normals face.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;
    Bounds bounds;
    // Grows whenever the data is replaced, so holders (colliders) can see that it changed.
    uint64_t version = 0;

    // Bounds of the vertices (zero centre and size without vertices).
    void RecalculateBounds() {
        if (vertices.empty()) {
            bounds = Bounds();
            return;
        }
        bounds = Bounds(vertices.front(), Vector3::Zero());
        for (const Vector3& vertex : vertices) bounds.Encapsulate(vertex);
    }
    void Clear() {
        vertices.clear();
        normals.clear();
        uvs.clear();
        triangles.clear();
        bounds = Bounds();
        ++version;
    }
};

} // namespace engine
